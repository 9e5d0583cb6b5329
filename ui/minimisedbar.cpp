// The caption bar that stands for a minimised window, which has no task bar
// entry of its own (ui/minimisedbar.h says what it shows and does).
#include "ui/minimisedbar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/scheme.h"
#include "ui/x11.h"

namespace ui {

MinimisedBar::MinimisedBar(FormWindow* window)
    : QWidget(window, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), window_(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const int fl = FrameSize(TBorderStyle::bsSingle).side;
    setFixedSize(kWidth, 2 * fl + kCaptionHeight);
    // No title of its own: the bar draws the caption, and the desktop lists
    // no window by it.
    setWindowTitle(QString());
}

QRect MinimisedBar::CloseBoxRect() const
{
    const int fl = FrameSize(TBorderStyle::bsSingle).side;
    return QRect(width() - fl - 2 - 16, fl + 2, 16, 14);
}

QRect MinimisedBar::MaxBoxRect() const
{
    return CloseBoxRect().translated(-18, 0);
}

QRect MinimisedBar::RestoreBoxRect() const
{
    return MaxBoxRect().translated(-16, 0);
}

// At the lower left of the work area of the monitor the window was designed
// for; like the window, transient for the main window and with no task bar
// entry.
void MinimisedBar::ShowAtCorner(std::optional<QPoint> avoid)
{
    if (!nativeReady_) {
        nativeReady_ = true;
        winId();
        if (TForm* main = Application->MainForm()) {
            main->Window()->winId();
            windowHandle()->setTransientParent(main->Window()->windowHandle());
        }
        NormalWindowType(this);
        SkipTaskbar(this);
    }
    setWindowIcon(window_->windowIcon());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    QRect place(QPoint(area.left(), area.top() + area.height() - height()), size());
    // On a small screen the login window's corner door lies down there too:
    // the bar steps right, a bar's width at a time, so as not to cover it.
    auto covers = [&](const QRect& r) { return avoid && r.adjusted(-20, -20, 20, 20).contains(*avoid); };
    while (covers(place) && place.right() + kWidth <= area.right())
        place.translate(kWidth, 0);
    setGeometry(place);
    show();
    RaiseWindow(this);
}

MinimisedBar::Hit MinimisedBar::HitAt(const QPoint& p) const
{
    if (CloseBoxRect().contains(p))
        return Close;
    if (MaxBoxRect().contains(p))
        return None;
    if (RestoreBoxRect().contains(p))
        return Restore;
    return rect().contains(p) ? Bar : None;
}

void MinimisedBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(clBtnFace));
    PaintRaisedFrame(p, width(), height());
    const int fl = FrameSize(TBorderStyle::bsSingle).side;
    const QRect bar(fl, fl, width() - 2 * fl, kCaptionHeight);
    const TFormDesign& d = window_->Form()->Design();
    PaintCaptionBar(p, bar, false, true, windowIcon(), QString::fromStdString(d.caption), RestoreBoxRect().left() - 2);
    PaintCaptionBox(p, RestoreBoxRect(), pressed_ == Restore && down_, Glyph::Restore, true);
    PaintCaptionBox(p, MaxBoxRect(), false, Glyph::Maximise, false);
    PaintCaptionBox(p, CloseBoxRect(), pressed_ == Close && down_, Glyph::Close, true);
}

void MinimisedBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressed_ = HitAt(e->position().toPoint());
    down_ = pressed_ != None;
    update();
}

void MinimisedBar::mouseMoveEvent(QMouseEvent* e)
{
    if (pressed_ == Restore || pressed_ == Close) {
        const bool inside = HitAt(e->position().toPoint()) == pressed_;
        if (inside != down_) {
            down_ = inside;
            update();
        }
    }
}

// The release acts where the press was: on the close box, the window is
// closed; anywhere else on the bar, the window is given back.
void MinimisedBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const Hit was = pressed_;
    const Hit at = HitAt(e->position().toPoint());
    pressed_ = None;
    down_ = false;
    update();
    TForm* form = window_->Form();
    if (was == Close && at == Close)
        Layer::CloseFromDesktop(form);
    else if ((was == Bar || was == Restore) && (at == Bar || at == Restore))
        Application->Guard([form] { form->Show(); });
}

// The desktop's close request for the bar closes the window it stands for.
void MinimisedBar::closeEvent(QCloseEvent* e)
{
    e->ignore();
    Layer::CloseFromDesktop(window_->Form());
}

}  // namespace ui
