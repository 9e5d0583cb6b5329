// Pasting another program's text without waiting for it (ui/clipboard.cpp).
#pragma once

#include <QString>
#include <functional>

namespace ui {

// Pastes the text of the clipboard (primary: of the primary selection) that
// another program holds without waiting for it: `insert` gets the text on the
// thread of the windows once it has come (ui/clipboard.cpp). `time`: the X
// server's time of the key or click that asked for it. False where Qt has the
// text at hand: paste as usual then.
bool PasteLater(bool primary, unsigned long time, std::function<void(const QString&)> insert);

}  // namespace ui
