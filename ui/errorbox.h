// The error box (ui/errorbox.cpp).
#pragma once

#include <string>

namespace ui {

class TForm;

// The error box for a message (ui/errorbox.cpp); the caller shows it modal
// and deletes it.
TForm* NewErrorBox(const std::string& message);

}  // namespace ui
