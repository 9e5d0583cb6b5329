// Pieces of the window layer shared between its own source files, and with
// the stage and the tests that look inside it (never included by windows/,
// which have no Qt in reach).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/types.h"

namespace ui {

class TContainer;
class TGraphicControl;

// The layer's own way into its public classes: the calls that the layer's
// files and the stage make, and that the windows cannot (the public headers
// keep them private, with Layer the one friend of each class).
struct Layer {
    // The window set, the modal stack and the activation (ui/application.h,
    // ui/activation.cpp).
    static void RegisterForm(TForm* f) { Application->RegisterForm(f); }
    static void UnregisterForm(TForm* f) { Application->UnregisterForm(f); }
    static void PushModal(TForm* f) { Application->PushModal(f); }
    static void PopModal(TForm* f) { Application->PopModal(f); }
    static void SetActiveForm(TForm* f) { Application->SetActiveForm(f); }
    static void PlatformActivated(TForm* f) { Application->PlatformActivated(f); }
    static void BringToFront(TForm* f) { Application->BringToFront(f); }
    static void BringBackOver(TForm* pressed) { Application->BringBackOver(pressed); }
    static void LetGo(TForm* f) { Application->LetGo(f); }
    static constexpr std::int64_t kOwnChoiceMs = TApplication::kOwnChoiceMs;
    static void WakeUpFired() { Application->WakeUpFired(); }

    // The timer service (ui/timer.h).
    static void RegisterTimer(TTimer* t) { Application->RegisterTimer(t); }
    static void UnregisterTimer(TTimer* t) { Application->UnregisterTimer(t); }
    static std::int64_t Due(const TTimer* t) { return t->Due(); }
    static void Fire(TTimer* t, std::int64_t now) { t->Fire(now); }

    // A form's life below the windows' reach (ui/form.h).
    static void RunCreate(TForm* f) { f->RunCreate(); }
    static void Deactivated(TForm* f) { f->Deactivated(); }
    static void CloseFromDesktop(TForm* f) { f->CloseFromDesktop(); }
    static void Minimize(TForm* f) { f->Minimize(); }
    static void Prepare(TForm* f) { f->Prepare(); }
    static void ReleaseImage(TForm* f, std::int64_t now) { f->ReleaseImage(now); }
    static constexpr std::int64_t kKeepImageMs = TForm::kKeepImageMs;

    // Keys that a windowed control's widget hands on (ui/widgets.cpp).
    static void KeyDown(TWinControl* c, int key, TShiftState shift) { c->DeliverKeyDown(key, shift); }
    static void KeyUp(TWinControl* c, int key, TShiftState shift) { c->DeliverKeyUp(key, shift); }
};

// The platform start-up (ui/platform.cpp): the platform choice, the signals
// and Qt's message handler before Qt opens the display; the display checks
// and the X11 settings once it has; and the application object going away.
// EndIfDisplayLost: when the X server has gone, one line and status 1 at once.
void BeforeQtStarts();
void AfterQtStarted();
void PlatformEnds();
void EndIfDisplayLost();

// The filter of the whole application that drops input to a window a modal
// window has disabled and brings a pressed window to the front
// (ui/activation.cpp).
QObject* NewInputFilter();

// The error box for a message (ui/errorbox.cpp); the caller shows it modal
// and deletes it.
TForm* NewErrorBox(const std::string& message);

// The classic desktop scheme and the layer's colours (ui/scheme.cpp).
QColor ToQColor(TColor color);
QColor Inverse(const QColor& c);
void ApplyClassicLook();  // style and palette of the whole application
// The widget property that holds an edit field's password character.
inline constexpr char kPasswordCharProperty[] = "morvanePasswordChar";

// The edge of a push button and of a caption box in the rectangle, raised or
// pressed, over the button face (ui/frame.cpp).
void PaintButtonEdge(QPainter& p, const QRect& r, bool down);

// The face table: the faces the windows name, mapped to installed ones
// (ui/faces.cpp).
QFont ToQFont(const TFont& font);
// A line of text in the face: its ascent and descent, each rounded up.
int LineHeight(const TFont& font);
void InstallFontSubstitutions();
void CheckInstalledFaces();  // says once on stderr which faces of the table are missing
QFont CaptionFont();

// Pictures built into the program as runs of one colour (ui/pictures.cpp):
// nothing to decode, so they are ready whenever a window is painted.
QImage PictureImage(const Picture& picture);                  // as full-colour pixels (icons, checks)
std::size_t PictureBytes(const Picture& picture);             // what the program holds of it (read-only data)
QPixmap LoadPixmap(const Picture& picture);                   // the same, as a pixmap (icons)
void DrawPicture(QPainter& painter, const Picture& picture);  // at the painter's origin

// Pastes the text of the clipboard (primary: of the primary selection) that
// another program holds without waiting for it: `insert` gets the text on the
// thread of the windows once it has come (ui/clipboard.cpp). `time`: the X
// server's time of the key or click that asked for it. False where Qt has the
// text at hand: paste as usual then.
bool PasteLater(bool primary, unsigned long time, std::function<void(const QString&)> insert);

// A field's whole text as it hands it out, offered for sharing; and a text
// to keep: shared where it is one of those, else a copy (ui/controls.cpp).
// Taking a long e-mail address into the trace window's line then costs no
// copy of it.
void OfferText(const std::shared_ptr<const std::string>& text);
std::shared_ptr<const std::string> SharedText(const std::string& text);

// Key codes and shift state from Qt's (ui/keys.cpp). The key table holds
// each Qt key that has a virtual-key code, with that code; where two share
// one (Return and Enter, Tab and Backtab) the first is the code's own key.
// VirtualKey reads it (0 for a key it lacks); the stage sends keys by it.
struct KnownKey {
    int qtKey;
    int vk;
};
const std::vector<KnownKey>& KeyTable();
int VirtualKey(int qtKey);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick = false);
TMouseButton ButtonFromQt(Qt::MouseButton b);

// Paints a container's graphic controls in creation order and routes the
// mouse to the topmost visible one under the pointer (ui/surface.cpp). A
// press captures that control until every button is up: its release goes to
// it even when the pointer has left it or it was hidden meanwhile; a click
// (left press and release inside the control) comes before the mouse-up.
class Surface : public QWidget {
public:
    Surface(TContainer* owner, QWidget* parent, bool fillBackground);
    TGraphicControl* ControlAt(const QPoint& p) const;
    void ReleaseCapture() { captured_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void Press(QMouseEvent* e, bool doubleClick);
    TContainer* owner_;
    bool fill_;
    TGraphicControl* captured_ = nullptr;
    bool clickCandidate_ = false;
};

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
    // Where the frame's top-left corner is on the screen, and the frame's
    // size: the window's own, or, where the window is cut at the top (a
    // desktop kept it lower than asked, see moveEvent), the whole frame's.
    QPoint FrameTopLeft() const;
    QSize FullSize() const;
    // The small caption bar that stands for the window while it is
    // minimised, having no task bar entry of its own (MinimisedBar, below).
    void ShowMinimised();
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

// A minimised window without a task bar entry of its own: a caption bar
// 160 pixels wide, in a raised frame, at the lower left of the work area (a
// bar's width further right where it would cover the login window's corner
// door),
// with the window's icon, its caption and the restore, maximise (greyed) and
// close boxes. A click on it, anywhere but on the close box and the greyed
// one, gives the window back at its place; its close box closes the window
// as the window's own would (ui/frame.cpp).
class MinimisedBar : public QWidget {
public:
    explicit MinimisedBar(FormWindow* window);
    static constexpr int kWidth = 160;
    QRect CloseBoxRect() const;
    QRect MaxBoxRect() const;
    QRect RestoreBoxRect() const;
    void ShowAtCorner();  // at the lower left of the work area

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    enum Hit { None, Bar, Restore, Close };
    Hit HitAt(const QPoint& p) const;
    FormWindow* window_;
    Hit pressed_ = None;
    bool down_ = false;
    bool nativeReady_ = false;
};

// Where a window of `size` (its frame) designed at `designed` (from the
// primary monitor's top-left corner) stands on a monitor at `monitor` with
// the work area `area`: the designed place, moved the least that keeps the
// frame on the work area. On an axis where the window is larger than the
// area its top-left corner stays on the area; and `reach` (a point of the
// window, from its top-left corner, that must stay within the pointer's
// reach: the login window's corner door) stays on it, the corner giving way
// where both cannot.
QPoint FittedPlace(QPoint designed, QSize size, QPoint monitor, QRect area, std::optional<QPoint> reach);

// The frame window a widget lies in; null for none (ui/frame.cpp).
FormWindow* WindowOf(QWidget* w);

}  // namespace ui
