// The face table (ui/faces.cpp).
#pragma once

#include <QFont>

#include "ui/types.h"

namespace ui {

// The face table: the faces the windows name, mapped to installed ones
// (ui/faces.cpp).
QFont ToQFont(const TFont& font);
// A line of text in the face: its ascent and descent, each rounded up.
int LineHeight(const TFont& font);
void InstallFontSubstitutions();
void CheckInstalledFaces();  // says once on stderr which faces of the table are missing
QFont CaptionFont();

}  // namespace ui
