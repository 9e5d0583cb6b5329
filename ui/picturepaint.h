// The pictures built into the program, expanded and painted (ui/pictures.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstddef>

#include "ui/picture.h"

namespace ui {

// Pictures built into the program as runs of one colour (ui/pictures.cpp):
// nothing to decode, so they are ready whenever a window is painted.
QImage PictureImage(const Picture& picture);                  // as full-colour pixels (icons, checks)
std::size_t PictureBytes(const Picture& picture);             // what the program holds of it (read-only data)
QPixmap LoadPixmap(const Picture& picture);                   // the same, as a pixmap (icons)
void DrawPicture(QPainter& painter, const Picture& picture);  // at the painter's origin

}  // namespace ui
