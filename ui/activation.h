// Which window of the program is active, and the input filter (ui/activation.cpp).
#pragma once

class QObject;

namespace ui {

// The filter of the whole application that drops input to a window a modal
// window has disabled and brings a pressed window to the front
// (ui/activation.cpp).
QObject* NewInputFilter();

}  // namespace ui
