// The frame window: the native top-level window of a form. It draws the
// classic frame and caption bar itself (the window manager draws none), holds
// the client area, and hit-tests its own frame: a drag on the caption moves
// the window, one on a sizeable window's edge sizes it, both from the first
// motion with the button held; the close and minimise boxes act on release
// over the box they were pressed on. It places the window at each show: the
// designed place, measured from the primary monitor's top-left corner and
// kept on that monitor's work area, or where the user last dragged it; a
// desktop that keeps a window lower than that, its corner door out of reach,
// gets it cut at the top, the rest standing where it was asked for. To
// the window manager it writes the hints the program's windows need: every
// window but the main one is transient for it, of the normal type (floating
// on tiling desktops) and without a task bar entry. The frame's sizes are
// FrameSize's, the one definition of them.
#include "ui/frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "ui/application.h"
#include "ui/faces.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/layer.h"
#include "ui/minimisedbar.h"
#include "ui/picturepaint.h"
#include "ui/place.h"
#include "ui/scheme.h"
#include "ui/surface.h"
#include "ui/x11.h"

namespace ui {

TFrameSize FrameSize(TBorderStyle border)
{
    const int side = border == TBorderStyle::bsSizeable ? 4 : 3;
    return {side, side + kCaptionHeight + 1};
}

namespace {

// Asks the window manager to drop a move or size that it was asked to start
// and that the button's release has beaten: it would follow the bare pointer
// until the next click.
void CancelMoveResize(QWidget* w)
{
    constexpr std::uint32_t kCancel = 11;  // _NET_WM_MOVERESIZE_CANCEL
    constexpr std::uint32_t kLeftButton = 1;
    constexpr std::uint32_t kFromApplication = 1;
    SendToWindowManager(w, "_NET_WM_MOVERESIZE", {0, 0, kCancel, kLeftButton, kFromApplication});
}

}  // namespace

// The window type a frameless normal window has, written over the dialog
// type that Qt gave it (Qt writes the type when it creates the window, not
// when it maps it): window managers place and decorate dialogs their own way.
// Window managers take the first type of the list that they know: normal.
// Tiling desktops (sway, i3) float a window that names the dialog type
// anywhere in it, and would tile a sizeable normal one (the emitting window)
// over the whole screen, behind the others: the dialog type comes last.
void NormalWindowType(QWidget* w)
{
    SetAtomsProperty(w, "_NET_WM_WINDOW_TYPE",
                     {"_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG"});
}

// Writes _NET_WM_STATE_SKIP_TASKBAR on a window that is not mapped yet: only
// the main window has a task bar entry.
void SkipTaskbar(QWidget* w)
{
    SetAtomsProperty(w, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    FlushDisplay();
}

FormWindow* WindowOf(QWidget* w)
{
    return w ? dynamic_cast<FormWindow*>(w->window()) : nullptr;
}

// The classic raised frame of a window: light and dark shadow outside,
// highlight and shadow inside.
void PaintRaisedFrame(QPainter& p, int w, int h)
{
    auto ring = [&](int i, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(i, i, w - 2 - i, i);
        p.drawLine(i, i, i, h - 2 - i);
        p.setPen(br);
        p.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
        p.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
    };
    ring(0, ToQColor(cl3DLight), ToQColor(cl3DDkShadow));
    ring(1, ToQColor(clBtnHighlight), ToQColor(clBtnShadow));
}

// A caption bar: the gradient, the window's icon (where it has room for
// one) and the caption, which ends at textRight.
void PaintCaptionBar(QPainter& p, const QRect& bar, bool active, bool iconRoom, const QIcon& icon,
                     const QString& caption, int textRight)
{
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, active ? QColor(0x000080) : QColor(0x808080));
    g.setColorAt(1, active ? QColor(0x1084D0) : QColor(0xC0C0C0));
    p.fillRect(bar, g);
    int textX = bar.x() + 2;
    if (iconRoom) {
        if (!icon.isNull())
            p.drawPixmap(bar.x() + 1, bar.y() + 1, icon.pixmap(16, 16));
        textX += 18;
    }
    p.setFont(CaptionFont());
    p.setPen(active ? QColor(Qt::white) : QColor(0xC0C0C0));
    const QRect room(textX, bar.y(), std::max(0, textRight - textX), bar.height());
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(caption, Qt::ElideRight, room.width()));
}

// The edge of a push button and of a caption box: raised, the highlight and
// the light grey at the top and left, the dark shadow and the shadow at the
// bottom and right; pressed, the other way round.
void PaintButtonEdge(QPainter& p, const QRect& r, bool down)
{
    p.fillRect(r, ToQColor(clBtnFace));
    const QColor a = down ? ToQColor(cl3DDkShadow) : ToQColor(clBtnHighlight);
    const QColor b = down ? ToQColor(clBtnHighlight) : ToQColor(cl3DDkShadow);
    p.setPen(a);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(b);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(down ? ToQColor(clBtnShadow) : ToQColor(cl3DLight));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    p.setPen(down ? ToQColor(cl3DLight) : ToQColor(clBtnShadow));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

// A box of the caption bar, raised or pressed, with its glyph; a disabled
// box's glyph is grey, embossed: the highlight one pixel right of and below it.
void PaintCaptionBox(QPainter& p, const QRect& r, bool down, Glyph glyph, bool enabled)
{
    PaintButtonEdge(p, r, down);
    const int o = down ? 1 : 0;
    auto glyphAt = [&](int dx, int dy, const QColor& ink) {
        const int x = r.left() + dx + o, y = r.top() + dy + o;
        p.setPen(ink);
        switch (glyph) {
        case Glyph::Close:
            for (int i = 0; i < 7; ++i) {
                p.drawLine(x + 4 + i, y + 3 + i, x + 5 + i, y + 3 + i);
                p.drawLine(x + 10 - i, y + 3 + i, x + 11 - i, y + 3 + i);
            }
            break;
        case Glyph::Minimise: p.fillRect(x + 4, y + 9, 6, 2, ink); break;
        case Glyph::Maximise:
            p.drawRect(x + 3, y + 2, 8, 8);
            p.drawLine(x + 3, y + 3, x + 11, y + 3);
            break;
        case Glyph::Restore:  // two windows, the front one lower left
            p.drawRect(x + 5, y + 2, 5, 5);
            p.drawLine(x + 5, y + 3, x + 10, y + 3);
            p.fillRect(x + 3, y + 5, 6, 6, ToQColor(clBtnFace));
            p.drawRect(x + 3, y + 5, 5, 5);
            p.drawLine(x + 3, y + 6, x + 8, y + 6);
            break;
        }
    };
    if (enabled) {
        glyphAt(0, 0, ToQColor(clWindowText));
    } else {
        glyphAt(1, 1, ToQColor(clBtnHighlight));
        glyphAt(0, 0, ToQColor(clGrayText));
    }
}

// Every window but the main one is a dialog to Qt: only for dialogs does Qt
// write WM_TRANSIENT_FOR before it maps the window, and window managers keep
// transients above the main window (as the program's own windows stay above
// it on the desktops it was designed for). PrepareNative makes its window
// type a normal one again.
static Qt::WindowFlags FrameFlags(TForm* form)
{
    const bool main = Application->Forms().empty() || Application->Forms().front() == form;
    return (main ? Qt::Window : Qt::Dialog) | Qt::FramelessWindowHint;
}

FormWindow::FormWindow(TForm* form) : QWidget(nullptr, FrameFlags(form)), form_(form)
{
    const TFormDesign& d = form->Design();
    const int fl = form->FrameLeft(), ft = form->FrameTop();
    int w = d.width + 2 * fl, h = d.height + ft + fl;
    if (d.outerSize) {
        w = d.width;
        h = d.height;
    }
    setFocusPolicy(Qt::NoFocus);
    // The frame paints all of itself, and the client area covers the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (d.border == TBorderStyle::bsSizeable) {
        resize(w, h);
        setMinimumSize(2 * fl + 120, ft + fl);
    } else {
        setFixedSize(w, h);
    }
    client_ = new Surface(form, this, true);
    client_->setGeometry(fl, ft, w - 2 * fl, h - ft - fl);
    setWindowTitle(QString::fromStdString(d.caption));
    requested_ = OwnPlace();
    setGeometry(QRect(requested_, size()));
}

QPoint FormWindow::FrameTopLeft() const
{
    return geometry().topLeft() - QPoint(0, cut_);
}

QSize FormWindow::FullSize() const
{
    return size() + QSize(0, cut_);
}

QPoint FormWindow::OwnPlace() const
{
    if (userPlace_)
        return *userPlace_;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPoint(form_->Design().left, form_->Design().top);
    return DesignedPlace(screen->geometry().topLeft(), screen->availableGeometry());
}

QPoint FormWindow::DesignedPlace(QPoint monitor, QRect area) const
{
    const TFormDesign& d = form_->Design();
    std::optional<QPoint> reach;
    if (d.reach.x >= 0)
        reach = QPoint(form_->FrameLeft() + d.reach.x, form_->FrameTop() + d.reach.y);
    return FittedPlace(QPoint(d.left, d.top), FullSize(), monitor, area, reach);
}

// The place is asked for with the window's own rectangle, never from where
// the desktop last reported it: a window manager that puts a frame of its own
// around the window reports it shifted by that frame (i3: 2 px right, 20 px
// down), and taking the report for the place would creep at every show.
void FormWindow::ShowAtPlace()
{
    CutTop(0);
    requested_ = OwnPlace();
    shownAt_.reset();
    setGeometry(QRect(requested_, size()));
    reportsAwaited_ = 2;
    show();
}

// The desktop's first two reports after a show. i3 puts a floating window
// of no decorations 2 px right of and a title bar's height below the place
// it was asked for, and honours the place when asked once more, the window
// being its own by then; a desktop that placed the window right is asked
// nothing. mutter and xfwm4 keep a window's top on the work area whatever
// they are asked (at the screen's top, under Xfce's panel), and give no
// answer to the second request: Qt then takes the place for granted, so
// kPlaceAnswerMs after it the X server is asked where the window is.
void FormWindow::moveEvent(QMoveEvent* e)
{
    if (reportsAwaited_ > 0 && e->spontaneous() && isVisible()) {
        const QPoint at = FrameTopLeft();
        if (at == requested_) {
            reportsAwaited_ = 0;
        } else if (--reportsAwaited_ > 0) {
            setGeometry(QRect(requested_ + QPoint(0, cut_), size()));
            QTimer::singleShot(kPlaceAnswerMs, this, [this] {
                if (reportsAwaited_ == 1 && isVisible()) {
                    reportsAwaited_ = 0;
                    if (const std::optional<QPoint> real = PlaceOnScreen(this))
                        Settle(*real - QPoint(0, cut_));
                }
            });
        } else {
            Settle(at);
        }
    }
    QWidget::moveEvent(e);
}

// Where the desktop keeps the frame (at) after it was asked twice for its
// place. A window larger than the screen that lies lower than asked has the
// login window's corner door, which the place asked for kept on the work
// area, below it: the window gives up the rows the desktop pushed it down
// by, at its top, and the rest stands where it was asked for, with door,
// LOGIN and CANCEL within reach and the caption bar above the screen, as on
// a desktop that honours the place.
void FormWindow::Settle(QPoint at)
{
    const TFormDesign& d = form_->Design();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (at.y() <= requested_.y() || d.reach.x < 0 || !screen)
        return;
    const QRect area = screen->availableGeometry();
    if (at.y() + form_->FrameTop() + d.reach.y <= area.top() + area.height() - 1)
        return;
    CutTop(cut_ + at.y() - requested_.y());
    setGeometry(QRect(QPoint(at.x(), requested_.y() + cut_), size()));
}

// Leaves out the frame's top `rows` (none: the whole window again): the
// frame and the client area are drawn that many rows higher in the window,
// which is that much less high; the caller places it.
void FormWindow::CutTop(int rows)
{
    if (rows == cut_ || form_->Design().border == TBorderStyle::bsSizeable)
        return;
    const QSize full = FullSize();
    cut_ = rows;
    setFixedSize(full.width(), full.height() - rows);
    resizeEvent(nullptr);
    update();
}

// Where the user dragged the window during this show, in the terms of the
// place the show asked for: how far it went from where the desktop had put it.
void FormWindow::hideEvent(QHideEvent* e)
{
    if (shownAt_) {
        userPlace_ = requested_ + (geometry().topLeft() - *shownAt_);
        shownAt_.reset();
    }
    drag_ = Drag::None;
    QWidget::hideEvent(e);
}

void FormWindow::PrepareNative()
{
    if (nativeReady_)
        return;
    nativeReady_ = true;
    const TFormDesign& d = form_->Design();
    QIcon icon;
    for (const Picture& p : d.icon)
        if (p.name)
            icon.addPixmap(LoadPixmap(p));
    if (icon.isNull() && Application->Icon().name)
        icon = QIcon(LoadPixmap(Application->Icon()));
    if (!icon.isNull())
        setWindowIcon(icon);
    TForm* main = Application->MainForm();
    if (form_ == main) {
        setWindowTitle(QString::fromStdString(Application->Title()));
        winId();
        return;
    }
    winId();
    if (main) {
        main->Window()->winId();
        windowHandle()->setTransientParent(main->Window()->windowHandle());
    }
    NormalWindowType(this);
    SkipTaskbar(this);
}

void FormWindow::UpdateCaption()
{
    update(CaptionRect().translated(0, -cut_));
}

QRect FormWindow::CaptionRect() const
{
    const int fl = form_->FrameLeft();
    return QRect(fl, fl, width() - 2 * fl, kCaptionHeight);
}

QRect FormWindow::CloseBoxRect() const
{
    const int fl = form_->FrameLeft();
    return QRect(width() - fl - 2 - 16, fl + 2, 16, 14);
}

// The minimise and maximise boxes stand side by side, two pixels left of the
// close box: maximise next to close, minimise left of it.
QRect FormWindow::MaxBoxRect() const
{
    return CloseBoxRect().translated(-18, 0);
}

QRect FormWindow::MinBoxRect() const
{
    return MaxBoxRect().translated(-16, 0);
}

FormWindow::Hit FormWindow::HitAt(const QPoint& at, Qt::Edges* edges) const
{
    const TFormDesign& d = form_->Design();
    const int fl = form_->FrameLeft();
    const QPoint p = at + QPoint(0, cut_);  // in the whole frame, also when its top is cut
    if (d.icons.systemMenu && CloseBoxRect().contains(p))
        return CloseBox;
    if (d.icons.systemMenu && d.icons.minimize && MinBoxRect().contains(p))
        return MinBox;
    if (d.border == TBorderStyle::bsSizeable) {
        Qt::Edges e;
        if (p.x() < fl)
            e |= Qt::LeftEdge;
        if (p.x() >= width() - fl)
            e |= Qt::RightEdge;
        if (p.y() < fl)
            e |= Qt::TopEdge;
        if (p.y() >= height() - fl)
            e |= Qt::BottomEdge;
        if (e) {
            if (edges)
                *edges = e;
            return Edge;
        }
    }
    if (CaptionRect().contains(p))
        return Caption;
    return None;
}

void FormWindow::paintEvent(QPaintEvent*)
{
    if (isVisible())
        painted_ = true;
    QPainter p(this);
    const TFormDesign& d = form_->Design();
    const int w = width(), h = height() + cut_, fl = form_->FrameLeft();
    const QColor face = ToQColor(clBtnFace);
    p.translate(0, -cut_);
    // The client area paints itself: only the frame around it is filled here.
    const QRect whole(0, 0, w, h);
    p.setClipRegion(QRegion(whole).subtracted(QRect(fl, form_->FrameTop(), w - 2 * fl, h - form_->FrameTop() - fl)));
    p.fillRect(whole, face);
    p.setClipping(false);
    PaintRaisedFrame(p, w, h);
    int textRight = CaptionRect().right() - 2;
    if (d.icons.systemMenu)
        textRight = (d.icons.minimize ? MinBoxRect() : CloseBoxRect()).left() - 2;
    const bool withIcon = d.icons.systemMenu && d.border != TBorderStyle::bsDialog;
    PaintCaptionBar(p, CaptionRect(), form_->Active(), withIcon, windowIcon(), QString::fromStdString(d.caption),
                    textRight);
    if (d.icons.systemMenu)
        PaintCaptionBox(p, CloseBoxRect(), pressed_ == CloseBox && boxDown_, Glyph::Close, true);
    // A minimise box comes with the maximise box; no window of the program
    // can be maximised, so that one stands greyed.
    if (d.icons.systemMenu && d.icons.minimize) {
        PaintCaptionBox(p, MaxBoxRect(), false, Glyph::Maximise, false);
        PaintCaptionBox(p, MinBoxRect(), pressed_ == MinBox && boxDown_, Glyph::Minimise, true);
    }
}

void FormWindow::mousePressEvent(QMouseEvent* e)
{
    Qt::Edges edges;
    const Hit hit = HitAt(e->position().toPoint(), &edges);
    if (e->button() != Qt::LeftButton)
        return;
    switch (hit) {
    case CloseBox:
    case MinBox:
        pressed_ = hit;
        boxDown_ = true;
        update();
        break;
    case Caption:
    case Edge:
        // Not yet: a tap would be over before the window manager took the
        // pointer, and it would drag the window on with the button up.
        drag_ = hit == Caption ? Drag::MovePending : Drag::SizePending;
        dragEdges_ = edges;
        pressGlobal_ = e->globalPosition().toPoint();
        dragFrom_ = geometry();
        break;
    case None: break;
    }
}

void FormWindow::StartDrag(const QPoint& global)
{
    reportsAwaited_ = 0;
    if (!shownAt_)
        shownAt_ = geometry().topLeft();
    if (drag_ == Drag::MovePending)
        drag_ = windowHandle()->startSystemMove() ? Drag::WmMove : Drag::OwnMove;
    else
        drag_ = windowHandle()->startSystemResize(dragEdges_) ? Drag::WmSize : Drag::OwnSize;
    DragTo(global);
}

// With no window manager the frame moves and sizes the window itself.
void FormWindow::DragTo(const QPoint& global)
{
    const QPoint d = global - pressGlobal_;
    if (drag_ == Drag::OwnMove) {
        setGeometry(QRect(dragFrom_.topLeft() + d, size()));
    } else if (drag_ == Drag::OwnSize) {
        QRect r = dragFrom_;
        const QSize least = minimumSize();
        if (dragEdges_ & Qt::LeftEdge)
            r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - least.width()));
        if (dragEdges_ & Qt::RightEdge)
            r.setRight(std::max(r.right() + d.x(), r.left() + least.width() - 1));
        if (dragEdges_ & Qt::TopEdge)
            r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - least.height()));
        if (dragEdges_ & Qt::BottomEdge)
            r.setBottom(std::max(r.bottom() + d.y(), r.top() + least.height() - 1));
        setGeometry(r);
    }
}

void FormWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (drag_ == Drag::MovePending || drag_ == Drag::SizePending) {
        if (e->buttons() & Qt::LeftButton)
            StartDrag(e->globalPosition().toPoint());
        else
            drag_ = Drag::None;
        return;
    }
    if (drag_ == Drag::OwnMove || drag_ == Drag::OwnSize) {
        DragTo(e->globalPosition().toPoint());
        return;
    }
    if (pressed_ == CloseBox || pressed_ == MinBox) {
        const bool inside = HitAt(e->position().toPoint()) == pressed_;
        if (inside != boxDown_) {
            boxDown_ = inside;
            update();
        }
    }
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e)
{
    // The window manager took the pointer at once, or the release is ours: then
    // it has not, and would drag on after the button is up.
    if (drag_ == Drag::WmMove || drag_ == Drag::WmSize)
        CancelMoveResize(this);
    drag_ = Drag::None;
    const Hit was = pressed_;
    const bool inside = HitAt(e->position().toPoint()) == was;
    pressed_ = None;
    boxDown_ = false;
    update();
    if (was == CloseBox && inside)
        Layer::CloseFromDesktop(form_);
    else if (was == MinBox && inside)
        Layer::Minimize(form_);
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
}

void FormWindow::keyPressEvent(QKeyEvent* e)
{
    // The window itself sees keys only while none of its fields has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        return;
    if (form_->OnKeyDown)
        Application->Guard([&] {
            form_->OnKeyDown(TKey{VirtualKey(e->key()), ShiftFromQt(e->modifiers(), Qt::NoButton)});
        });
}

void FormWindow::closeEvent(QCloseEvent* e)
{
    // The desktop's close request (window manager, task bar): the form decides.
    e->ignore();
    Layer::CloseFromDesktop(form_);
}

void FormWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Layer::PlatformActivated(form_);
    QWidget::changeEvent(e);
}

void FormWindow::resizeEvent(QResizeEvent*)
{
    const int fl = form_->FrameLeft(), ft = form_->FrameTop();
    client_->setGeometry(fl, ft - cut_, std::max(0, width() - 2 * fl), std::max(0, height() + cut_ - ft - fl));
}

// ---------------------------------------------------------------- FormWindow's bar

std::optional<QPoint> FormWindow::ReachOnScreen() const
{
    const TFormDesign& d = form_->Design();
    if (d.reach.x < 0 || !isVisible())
        return std::nullopt;
    return FrameTopLeft() + QPoint(form_->FrameLeft() + d.reach.x, form_->FrameTop() + d.reach.y);
}

void FormWindow::ShowMinimised(std::optional<QPoint> avoid)
{
    if (!minimised_)
        minimised_ = new MinimisedBar(this);
    static_cast<MinimisedBar*>(minimised_)->ShowAtCorner(avoid);
}

void FormWindow::HideMinimised()
{
    if (minimised_)
        minimised_->hide();
}

QWidget* FormWindow::Minimised() const
{
    return minimised_ && minimised_->isVisible() ? minimised_ : nullptr;
}

}  // namespace ui
