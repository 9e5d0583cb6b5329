// The place of a window on a monitor: its designed place, kept on the work
// area (ui/place.h).
#include "ui/place.h"

#include <algorithm>

namespace ui {

namespace {

int FitAxis(int p, int size, int lo, int hi, int reach)
{
    if (size <= hi - lo)
        return std::clamp(p, lo, hi - size);
    int q = lo;
    if (reach >= 0 && q + reach > hi - 1)
        q = hi - 1 - reach;
    return q;
}

}  // namespace

QPoint FittedPlace(QPoint designed, QSize size, QPoint monitor, QRect area, std::optional<QPoint> reach)
{
    const QPoint p = monitor + designed;
    if (area.isEmpty())
        return p;
    return QPoint(FitAxis(p.x(), size.width(), area.left(), area.left() + area.width(), reach ? reach->x() : -1),
                  FitAxis(p.y(), size.height(), area.top(), area.top() + area.height(), reach ? reach->y() : -1));
}

}  // namespace ui
