// The classic desktop scheme (ui/scheme.cpp).
#pragma once

#include <QColor>

#include "ui/types.h"

namespace ui {

// The classic desktop scheme and the layer's colours (ui/scheme.cpp).
QColor ToQColor(TColor color);
QColor Inverse(const QColor& c);
void ApplyClassicLook();  // style, palette and font of the whole application
void ApplyClassicFont();  // the font alone: the window set's face
// The widget property that holds an edit field's password character.
inline constexpr char kPasswordCharProperty[] = "morvanePasswordChar";

}  // namespace ui
