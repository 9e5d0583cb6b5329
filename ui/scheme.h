// The classic desktop scheme (ui/scheme.cpp).
#pragma once

#include <QColor>

#include "ui/types.h"

namespace ui {

// The classic desktop scheme and the layer's colours (ui/scheme.cpp).
QColor ToQColor(TColor color);
QColor Inverse(const QColor& c);
void ApplyClassicLook();  // style and palette of the whole application
// The widget property that holds an edit field's password character.
inline constexpr char kPasswordCharProperty[] = "morvanePasswordChar";

}  // namespace ui
