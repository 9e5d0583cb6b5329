// The frame window of a form (ui/frame.cpp).
#pragma once

#include <QIcon>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/form.h"
#include "ui/surface.h"

namespace ui {

// The native top-level window of a form: draws the classic frame and caption
// bar, and holds the client area (a Surface) (ui/frame.cpp).
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form);
    TForm* Form() const { return form_; }
    Surface* Client() const { return client_; }
    void PrepareNative();                      // icon, title, task bar entry, transient parent: before the first show
    bool Painted() const { return painted_; }  // painted at least once on the screen
    // Repaints the caption bar, which alone shows whether the window is active.
    void UpdateCaption();
    // Where the caption bar and the close, maximise and minimise boxes lie
    // in the window.
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;
    QRect MaxBoxRect() const;
    QRect MinBoxRect() const;
    // Maps the window at its own place: where the user last dragged it, else
    // its designed place on the primary monitor (FittedPlace).
    void ShowAtPlace();
    // The place the next show asks for (the frame's top-left corner).
    QPoint OwnPlace() const;
    // The designed place on a primary monitor whose top-left corner is at
    // `monitor` and whose work area is `area`, kept on that area.
    QPoint DesignedPlace(QPoint monitor, QRect area) const;
    // Where the frame's top-left corner is on the screen, and the frame's
    // size: the window's own, or, where the window is cut at the top (a
    // desktop kept it lower than asked, see moveEvent), the whole frame's.
    QPoint FrameTopLeft() const;
    QSize FullSize() const;
    // Where the point of the window that its design keeps within the
    // pointer's reach (the login window's corner door) lies on the screen,
    // while the window is shown; none for a window without one.
    std::optional<QPoint> ReachOnScreen() const;
    // The small caption bar that stands for the window while it is
    // minimised, having no task bar entry of its own (ui/minimisedbar.h),
    // kept clear of `avoid`.
    void ShowMinimised(std::optional<QPoint> avoid);
    void HideMinimised();
    QWidget* Minimised() const;  // the bar while it is shown, else null

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent*) override;
    void moveEvent(QMoveEvent*) override;

private:
    enum Hit { None, Caption, CloseBox, MinBox, Edge };
    // A press on the caption or a sizeable edge waits for the first motion
    // with the button held; then the window manager moves or sizes the
    // window, or, where none runs, the frame does it itself.
    enum class Drag { None, MovePending, SizePending, WmMove, WmSize, OwnMove, OwnSize };
    Hit HitAt(const QPoint& p, Qt::Edges* edges = nullptr) const;
    void StartDrag(const QPoint& global);
    void DragTo(const QPoint& global);
    void Settle(QPoint at);
    void CutTop(int rows);
    static constexpr int kPlaceAnswerMs = 300;
    TForm* form_;
    Surface* client_;
    Hit pressed_ = None;
    bool boxDown_ = false;
    Drag drag_ = Drag::None;
    Qt::Edges dragEdges_;
    QPoint pressGlobal_;               // where the drag's press was, on the screen
    QRect dragFrom_;                   // the window's rectangle at that press
    QPoint requested_;                 // the place the last show asked for
    std::optional<QPoint> userPlace_;  // where the user dragged it, in the same terms
    std::optional<QPoint> shownAt_;    // where the window was when a drag of this show began
    int reportsAwaited_ = 0;           // the desktop's reports since the show that the place still awaits
    int cut_ = 0;                      // rows of the frame's top left out (see moveEvent)
    bool nativeReady_ = false;
    bool painted_ = false;
    QWidget* minimised_ = nullptr;
};

// The frame window a widget lies in; null for none (ui/frame.cpp).
FormWindow* WindowOf(QWidget* w);

// The edge of a push button and of a caption box in the rectangle, raised or
// pressed, over the button face (ui/frame.cpp).
void PaintButtonEdge(QPainter& p, const QRect& r, bool down);

// The pieces of the frame that the minimised caption bar (ui/minimisedbar.cpp)
// draws and writes too:
// the classic raised frame of a window of w x h;
void PaintRaisedFrame(QPainter& p, int w, int h);
// a caption bar: the gradient, the window's icon (where it has room for one)
// and the caption, which ends at textRight;
void PaintCaptionBar(QPainter& p, const QRect& bar, bool active, bool iconRoom, const QIcon& icon,
                     const QString& caption, int textRight);
// a box of the caption bar, raised or pressed, with its glyph, greyed where
// it is not enabled;
enum class Glyph { Close, Minimise, Maximise, Restore };
void PaintCaptionBox(QPainter& p, const QRect& r, bool down, Glyph glyph, bool enabled);
// and the window manager's hints of a window that is not mapped yet: of the
// normal type (the dialog type last, for tiling desktops), and no task bar
// or pager entry.
void NormalWindowType(QWidget* w);
void SkipTaskbar(QWidget* w);

}  // namespace ui
