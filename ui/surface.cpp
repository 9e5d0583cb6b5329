// The surface: the widget under a form's client area (and under a panel)
// that paints its graphic controls and routes the mouse to them. Graphic
// controls are not widgets; the surface paints them in creation order, later
// above earlier, and gives a mouse event to the topmost visible one under the
// pointer (its whole rectangle takes the mouse).
//   - A press with no other button held captures that control until every
//     button is up: moves and the release go to it even when the pointer has
//     left it or it was hidden meanwhile. A window that hides lets its
//     surfaces' captures go (TForm), so a later press starts afresh.
//   - A left press and release inside the captured control is a click: its
//     OnClick runs before its OnMouseUp. The second press of a double click
//     is a mouse-down again, but starts no click.
//   - With no capture, a move sets the pointer's shape from the control under
//     it and goes to that control, or to the form's OnMouseMove over no control.
// Every handler runs under the application's guard.
#include "ui/surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/scheme.h"

namespace ui {
Surface::Surface(TContainer* owner, QWidget* parent, bool fillBackground)
    : QWidget(parent), owner_(owner), fill_(fillBackground)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    if (fill_)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (fill_)
        p.fillRect(e->rect(), ToQColor(owner_->BackgroundColor()));
    for (TGraphicControl* g : owner_->Graphics()) {
        if (!g->Visible())
            continue;
        const QRect r(g->Left(), g->Top(), g->Width(), g->Height());
        if (!r.intersects(e->rect()))
            continue;
        p.save();
        p.translate(r.topLeft());
        p.setClipRect(0, 0, r.width(), r.height());
        g->Paint(p);
        p.restore();
    }
}

TGraphicControl* Surface::ControlAt(const QPoint& pt) const
{
    const auto& g = owner_->Graphics();
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        TGraphicControl* c = *it;
        if (c->Visible() && QRect(c->Left(), c->Top(), c->Width(), c->Height()).contains(pt))
            return c;
    }
    return nullptr;
}

namespace {
TMouse MouseAt(QMouseEvent* e, TGraphicControl* c, bool doubleClick)
{
    const QPoint p = e->position().toPoint();
    return TMouse{ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons(), doubleClick), p.x() - c->Left(),
                  p.y() - c->Top()};
}
}  // namespace

void Surface::Press(QMouseEvent* e, bool doubleClick)
{
    // A press with no other button held starts a new capture (a window
    // hidden mid-press never saw the release of the old one).
    if (e->buttons() == e->button() || !captured_) {
        captured_ = ControlAt(e->position().toPoint());
        clickCandidate_ = e->button() == Qt::LeftButton && !doubleClick;
    } else {
        clickCandidate_ = false;
    }
    TGraphicControl* c = captured_;
    if (c && c->OnMouseDown)
        Application->Guard([&] { c->OnMouseDown(MouseAt(e, c, doubleClick)); });
}

void Surface::mousePressEvent(QMouseEvent* e)
{
    Press(e, false);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: a mouse-down again, but no click.
    Press(e, true);
}

void Surface::mouseReleaseEvent(QMouseEvent* e)
{
    TGraphicControl* c = captured_;
    if (e->buttons() == Qt::NoButton)
        captured_ = nullptr;
    if (!c)
        return;
    const TMouse m = MouseAt(e, c, false);
    const bool click = clickCandidate_ && e->button() == Qt::LeftButton && m.x >= 0 && m.y >= 0 && m.x < c->Width() &&
                       m.y < c->Height();
    clickCandidate_ = false;
    if (click && c->OnClick)
        Application->Guard(c->OnClick);
    if (c->OnMouseUp)
        Application->Guard([&] { c->OnMouseUp(m); });
}

void Surface::mouseMoveEvent(QMouseEvent* e)
{
    if (captured_) {
        TGraphicControl* c = captured_;
        if (c->OnMouseMove)
            Application->Guard([&] { c->OnMouseMove(MouseAt(e, c, false)); });
        return;
    }
    TGraphicControl* c = ControlAt(e->position().toPoint());
    setCursor(c && c->Cursor() == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (c) {
        if (c->OnMouseMove)
            Application->Guard([&] { c->OnMouseMove(MouseAt(e, c, false)); });
        return;
    }
    TForm* form = owner_->OwnerForm();
    if (owner_ == form && form->OnMouseMove) {
        const QPoint p = e->position().toPoint();
        Application->Guard([&] {
            form->OnMouseMove(TMouse{TMouseButton::mbLeft, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()});
        });
    }
}

}  // namespace ui
