// Where a window stands on a monitor (ui/place.cpp).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace ui {

// Where a window of `size` (its frame) designed at `designed` (from the
// primary monitor's top-left corner) stands on a monitor at `monitor` with
// the work area `area`: the designed place, moved the least that keeps the
// frame on the work area. On an axis where the window is larger than the
// area its top-left corner stays on the area; and `reach` (a point of the
// window, from its top-left corner, that must stay within the pointer's
// reach: the login window's corner door) stays on it, the corner giving way
// where both cannot.
QPoint FittedPlace(QPoint designed, QSize size, QPoint monitor, QRect area, std::optional<QPoint> reach);

}  // namespace ui
