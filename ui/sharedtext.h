// Long texts shared between fields instead of copied (ui/controls.cpp).
#pragma once

#include <memory>
#include <string>

namespace ui {

// A field's whole text as it hands it out, offered for sharing; and a text
// to keep: shared where it is one of those, else a copy (ui/controls.cpp).
// Taking a long e-mail address into the trace window's line then costs no
// copy of it.
void OfferText(const std::shared_ptr<const std::string>& text);
std::shared_ptr<const std::string> SharedText(const std::string& text);

}  // namespace ui
