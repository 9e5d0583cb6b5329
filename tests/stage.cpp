/*
 * Runs a test script, a coroutine, inside the program's own event loop, on a clock that moves only
 * when told to. Run installs Wait as the application's wait hook; a call of Wait resumes the
 * script, carries out the input it asked for, or moves the clock on. An awaited Step arrives
 * through Schedule, which records what Wait must do next. Input reaches Qt as synchronous
 * window-system events. The application, clock and mouse state outlive a Stage, so one Stage must
 * be destroyed before the next is made.
 */
#include "stage.h"

#include <map>
#include <stdexcept>
#include <string>

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <QWindow>

#include "app/windowset.h"
#include "pictures.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/layer.h"
#include "ui/minimisedbar.h"

namespace {

// Time in milliseconds that stands still while code runs. Only the Stage writes to it, so a script
// sees the same times on a slow machine as on a fast one.
class VirtualClock : public ui::Clock {
public:
    std::int64_t now = 0;
    std::int64_t Now() override { return now; }
};

ui::TApplication* theApp = nullptr;
VirtualClock* virtualClock = nullptr;
// The stage whose list receives the sounds; null between stages.
Stage* current = nullptr;

void RecordSound(const std::string& file)
{
    // A sound played while no stage is up is dropped.
    if (current)
        current->sounds.push_back(file);
}

void EnsureApplication()
{
    // The application and its clock are made once and kept for the whole process; the stages reset
    // them instead of building new ones.
    if (theApp)
        return;
    // Static because QApplication refers to argc and argv for as long as it lives.
    static int argc = 1;
    static char arg0[] = "morvane_tests";
    static char* argv[] = {arg0, nullptr};
    theApp = new ui::TApplication(argc, argv);
    virtualClock = new VirtualClock;
}

const std::vector<QRect> kOneMonitor{QRect(0, 0, 1280, 1024)};
std::vector<QRect> monitorsNow;

}  // namespace

void SetMonitors(const std::vector<QRect>& monitors)
{
    EnsureApplication();
    // monitorsNow starts empty, so the first call always goes through; later ones with the same
    // layout cost nothing.
    if (monitors == monitorsNow)
        return;
    // The first screen keeps the offscreen platform's own name, so Qt keeps it
    // as the primary one and the windows on it; the others come after it.
    QJsonArray screens;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors[i];
        screens.append(QJsonObject{{"name", i == 0 ? QString() : QString::number(i)},
                                   {"x", m.x()},
                                   {"y", m.y()},
                                   {"width", m.width()},
                                   {"height", m.height()},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1.0}});
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    // The platform plugin hands its functions out by name as untyped pointers. The two signatures
    // declared here must match the plugin's, as the compiler cannot check them.
    auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
    using Configuration = QJsonObject (*)(QPlatformNativeInterface*);
    auto get = reinterpret_cast<Configuration>(native->nativeResourceForIntegration("configuration"));
    // The current configuration is read first and only its screens are replaced, so the other
    // settings stay as they are.
    QJsonObject config = get(native);
    config["screens"] = screens;
    set(config, native);
    // The platform reports the change as a window-system event: deliver it now.
    QWindowSystemInterface::flushWindowSystemEvents();
    monitorsNow = monitors;
}

namespace {

// The Qt key that stands for a virtual-key code: the layer's own key table
// read backwards, the first Qt key of a code being its own.
int QtKey(int vk)
{
    static const std::map<int, int> byCode = [] {
        std::map<int, int> m;
        // emplace leaves an existing entry alone, which is what makes the first row of a code win.
        for (const ui::KnownKey& k : ui::KeyTable())
            m.emplace(k.vk, k.qtKey);
        return m;
    }();
    const auto found = byCode.find(vk);
    return found == byCode.end() ? Qt::Key_unknown : found->second;
}

// The text a key press carries when the caller gives none: 'Q' yields "q", or "Q" with Shift. Ctrl
// and Alt are not looked at, and keys outside these ranges carry no text.
QString KeyText(int vk, ui::TShiftState shift)
{
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar((shift & ui::ssShift) ? vk : vk - 'A' + 'a'));
    if ((vk >= '0' && vk <= '9') || vk == ui::VK_SPACE)
        return QString(QChar(vk));
    if (vk == ui::VK_RETURN)
        return QStringLiteral("\r");
    return {};
}

Qt::KeyboardModifiers Mods(ui::TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s & ui::ssShift)
        m |= Qt::ShiftModifier;
    if (s & ui::ssCtrl)
        m |= Qt::ControlModifier;
    if (s & ui::ssAlt)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton QtButton(ui::TMouseButton b)
{
    switch (b) {
    case ui::TMouseButton::mbRight: return Qt::RightButton;
    case ui::TMouseButton::mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// The buttons that are down, as Qt is told with each mouse event. SendMouseTo keeps it up to date
// and each new Stage clears it.
Qt::MouseButtons held;
// Timestamps of input events; they keep rising from one stage to the next, so
// that Qt never takes a press for the second half of an earlier double click.
std::int64_t inputTime_ = 0;

// Depth first: a container's children are searched before the container itself, so the innermost
// control wins. focus must not be null, or it would match a control without a widget.
ui::TWinControl* FindFocused(ui::TContainer* c, QWidget* focus)
{
    for (ui::TControl* child : c->Controls()) {
        if (auto* w = dynamic_cast<ui::TWinControl*>(child)) {
            if (auto* box = dynamic_cast<ui::TContainer*>(w))
                if (ui::TWinControl* found = FindFocused(box, focus))
                    return found;
            // The focus may sit on an inner widget, such as the line edit inside a combo box, so
            // an ancestor of it counts too.
            if (w->Widget() == focus || (w->Widget() && w->Widget()->isAncestorOf(focus)))
                return w;
        }
    }
    return nullptr;
}

}  // namespace

// Returning void leaves the coroutine suspended and gives control back to whoever resumed it:
// Resume, or the closing loop of Run.
void Step::await_suspend(std::coroutine_handle<> awaiting) noexcept
{
    stage->Schedule(*this, awaiting);
}

Stage::Stage() : Stage([] { app::StartWindowSet(); })
{}

// start builds the windows. It runs last, when the clock is at 0, the single 1280 x 1024 monitor
// is back and sounds are being recorded, so nothing of an earlier stage shows in them.
Stage::Stage(const std::function<void()>& start)
{
    EnsureApplication();
    current = this;
    held = Qt::NoButton;
    virtualClock->now = 0;
    theApp->Reset();
    SetMonitors(kOneMonitor);
    theApp->SetClock(virtualClock);
    ui::SetSoundPlayer(RecordSound);
    theApp->SetTitle("MORVANE");
    theApp->SetIcon(pic::icon_com_32);
    start();
}

Stage::~Stage()
{
    // The hook captures this and must not outlive the stage. Run removes it too, but not when an
    // exception leaves the event loop.
    theApp->SetWaitHook(nullptr);
    theApp->DestroyForms();
    theApp->Reset();
    SetMonitors(kOneMonitor);
    ui::SetSoundPlayer(nullptr);
    current = nullptr;
}

// Returns when the script is done, whichever ends first, script or program. An exception kept in
// the script's promise is thrown again here, so that it reaches the test.
void Stage::Run(const std::function<Script()>& make)
{
    Script script = make();
    // script_ and next_ refer to this local coroutine, so they are valid only during Run and are
    // cleared before it returns or rethrows.
    script_ = &script;
    next_ = script.handle;
    state_ = State::Ready;
    theApp->SetWaitHook([this](std::optional<std::int64_t> d) { Wait(d); });
    theApp->Run();
    theApp->SetWaitHook(nullptr);
    // stageEnded_ is set only when the script finished first. Otherwise the program closed by
    // itself, and this is the moment it did.
    if (!stageEnded_)
        endedAt_ = virtualClock->now;
    // The program has ended: the rest of the script runs with input ignored.
    while (!script.handle.done()) {
        // No event loop is left to reach the deadline, so the pause is skipped by setting the
        // clock to its end.
        if (state_ == State::Waiting)
            virtualClock->now = waitUntil_;
        pendingAction_ = nullptr;
        state_ = State::Ready;
        next_.resume();
    }
    script_ = nullptr;
    next_ = nullptr;
    if (script.handle.promise().error)
        std::rethrow_exception(script.handle.promise().error);
}

// Only notes the step down. Running the action here would hold up the script inside it; run from
// Wait, an action that opens a modal window can block while the script goes on.
void Stage::Schedule(Step& step, std::coroutine_handle<> awaiting)
{
    next_ = awaiting;
    if (step.action) {
        pendingAction_ = std::move(step.action);
        state_ = State::Action;
    } else {
        // Counted from the moment of the await, not from when the Step was made: 50 ms awaited at
        // 1000 ends at 1050.
        waitUntil_ = virtualClock->now + step.waitMs;
        state_ = State::Waiting;
    }
}

void Stage::Resume()
{
    next_.resume();
    // next_ may belong to a script awaited by the outer one, so the outer handle decides whether
    // the run is over.
    if (script_->handle.done())
        state_ = State::Done;
}

// Called when the program has nothing to do until deadline, or no deadline at all. Each call makes
// one move and returns, so the program can handle the consequences before the script continues.
void Stage::Wait(std::optional<std::int64_t> deadline)
{
    switch (state_) {
    case State::Done:
        // Tells an end brought about by the script from one the program chose; Ended and Run
        // depend on it.
        stageEnded_ = true;
        theApp->Terminate();
        return;
    case State::Action: {
        // The action may enter a nested event loop, which calls Wait again before action()
        // returns. It is therefore moved to a local and the state set to Ready beforehand; the
        // nested call can then resume the script and store a new action. Nothing may touch the
        // state after action().
        auto action = std::move(pendingAction_);
        pendingAction_ = nullptr;
        state_ = State::Ready;
        action();
        return;
    }
    case State::Waiting:
        // The program's deadlines come first, also on a tie. With the clock at 100, the pause
        // ending at 500 and a deadline at 300, the clock goes to 300 and the script keeps waiting;
        // only when no deadline up to 500 remains does it jump to 500.
        if (deadline && *deadline <= waitUntil_) {
            // A deadline may already be past, after Spend for instance; max keeps the clock from
            // going back to it.
            virtualClock->now = std::max(virtualClock->now, *deadline);
            return;
        }
        virtualClock->now = waitUntil_;
        state_ = State::Ready;
        return;
    case State::Ready: Resume(); return;
    }
}

// Virtual time only goes forward: a script that asks to go back has lost
// track of it (a table row that is already past, say), and is told so.
Step Stage::After(std::int64_t ms)
{
    if (ms < 0)
        throw std::invalid_argument("a script waits " + std::to_string(ms) + " ms: virtual time only goes forward");
    return Step{this, nullptr, ms};
}

Step Stage::Until(std::int64_t t)
{
    // The difference is taken when the Step is made, so await it at once. Until(5000) called at
    // 4200 waits 800 ms; a time already past throws in After.
    return After(t - virtualClock->now);
}

std::int64_t Stage::Now() const
{
    return virtualClock->now;
}

// Moves the clock in one jump without serving the deadlines in between, as if the program had been
// busy for that long.
void Stage::Spend(std::int64_t ms)
{
    virtualClock->now += ms;
}

// ---------------------------------------------------------------- mouse

// x, y: in the window's whole frame, also where the window is cut at its top.
void Stage::SendMouse(ui::TForm* f, int x, int y, int type, ui::TMouseButton b, bool doubleClickSpacing)
{
    // cut is how far the real window begins inside its whole frame. With the frame at (100, 80)
    // and the window at (100, 100), it is (0, 20), and frame y 50 becomes window y 30.
    const QPoint cut = f->Window()->geometry().topLeft() - f->Window()->FrameTopLeft();
    SendMouseTo(f->Window(), x - cut.x(), y - cut.y(), type, b, doubleClickSpacing);
}

void Stage::SendMouseTo(QWidget* top, int x, int y, int type, ui::TMouseButton b, bool doubleClickSpacing)
{
    const Qt::MouseButton button = QtButton(b);
    const auto t = static_cast<QEvent::Type>(type);
    // The mouse forgets a button released over a window that is gone, too.
    const Qt::MouseButtons before = held;
    // Qt expects the state after the event: a press already includes its button, a release no
    // longer does.
    if (t == QEvent::MouseButtonPress)
        held |= button;
    if (t == QEvent::MouseButtonRelease)
        held &= ~button;
    if (!top->isVisible() || !top->windowHandle()) {
        // A press that reaches no window is taken back, but a release still counts, or the button
        // would stay down for later windows.
        held = t == QEvent::MouseButtonPress ? before : held;
        return;
    }
    // These stamps are separate from the virtual clock. An ordinary press comes 1000 ms after the
    // last event, too late for a double click; with doubleClickSpacing it comes 20 ms after the
    // release, 21 ms after the first press.
    if (t == QEvent::MouseButtonPress)
        inputTime_ += doubleClickSpacing ? 20 : 1000;
    else
        inputTime_ += 1;
    const QPointF local(x, y);
    const QPointF global = top->mapToGlobal(QPoint(x, y));
    // Synchronous delivery: the program's handlers have run by the time this returns.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        top->windowHandle(), static_cast<ulong>(inputTime_), local, global, held,
        t == QEvent::MouseMove ? Qt::NoButton : button, t);
}

namespace {
// A point of a control in the coordinates of the window's frame, as SendMouse wants it. A negative
// x or y stands for the middle: an 80 wide control at client x 10, behind a frame 4 wide, gives 4
// + 10 + 40 = 54.
QPoint ControlPoint(ui::TControl* c, int x, int y)
{
    ui::TForm* f = c->Form();
    const int px = x < 0 ? c->Width() / 2 : x;
    const int py = y < 0 ? c->Height() / 2 : y;
    return QPoint(f->FrameLeft() + c->ClientLeft() + px, f->FrameTop() + c->ClientTop() + py);
}
}  // namespace

Step Stage::Press(ui::TControl* c, ui::TMouseButton b, int x, int y)
{
    // The point is worked out when the action runs, not when the Step is made, so a control that
    // has moved is hit where it is then. The control must still exist at that time.
    return Step{this, [=, this] {
                    const QPoint p = ControlPoint(c, x, y);
                    SendMouse(c->Form(), p.x(), p.y(), QEvent::MouseButtonPress, b);
                }};
}

Step Stage::Release(ui::TControl* c, ui::TMouseButton b, int x, int y)
{
    return Step{this, [=, this] {
                    const QPoint p = ControlPoint(c, x, y);
                    SendMouse(c->Form(), p.x(), p.y(), QEvent::MouseButtonRelease, b);
                }};
}

Step Stage::Click(ui::TControl* c, ui::TMouseButton b)
{
    return Step{this, [=, this] {
                    // Point and form are settled before the press, so the release goes to the same
                    // spot even if the press moves the control.
                    const QPoint p = ControlPoint(c, -1, -1);
                    ui::TForm* f = c->Form();
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonPress, b);
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonRelease, b);
                }};
}

Step Stage::DoubleClick(ui::TControl* c)
{
    return Step{this, [=, this] {
                    const QPoint p = ControlPoint(c, -1, -1);
                    ui::TForm* f = c->Form();
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonPress, ui::TMouseButton::mbLeft);
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonRelease, ui::TMouseButton::mbLeft);
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonPress, ui::TMouseButton::mbLeft, true);
                    SendMouse(f, p.x(), p.y(), QEvent::MouseButtonRelease, ui::TMouseButton::mbLeft);
                }};
}

Step Stage::PressAt(ui::TForm* f, int x, int y, ui::TMouseButton b)
{
    // x and y count from the inside of the frame and are used as given; a negative value here is a
    // position, not the middle.
    return Step{this, [=, this] { SendMouse(f, f->FrameLeft() + x, f->FrameTop() + y, QEvent::MouseButtonPress, b); }};
}

Step Stage::ReleaseAt(ui::TForm* f, int x, int y, ui::TMouseButton b)
{
    return Step{this,
                [=, this] { SendMouse(f, f->FrameLeft() + x, f->FrameTop() + y, QEvent::MouseButtonRelease, b); }};
}

Step Stage::MoveTo(ui::TForm* f, int x, int y)
{
    return Step{this, [=, this] {
                    // The button only fills the parameter: SendMouseTo reports a move with no
                    // button of its own, plus those still held.
                    SendMouse(f, f->FrameLeft() + x, f->FrameTop() + y, QEvent::MouseMove, ui::TMouseButton::mbLeft);
                }};
}

Step Stage::MoveOver(ui::TControl* c, int x, int y)
{
    return Step{this, [=, this] {
                    const QPoint p = ControlPoint(c, x, y);
                    SendMouse(c->Form(), p.x(), p.y(), QEvent::MouseMove, ui::TMouseButton::mbLeft);
                }};
}

// A click in the middle of one of a window's caption boxes.
void Stage::ClickBox(ui::TForm* f, const QRect& box)
{
    // The box is already in frame coordinates, so no frame offset is added.
    const int x = box.x() + box.width() / 2, y = box.y() + box.height() / 2;
    SendMouse(f, x, y, QEvent::MouseButtonPress, ui::TMouseButton::mbLeft);
    SendMouse(f, x, y, QEvent::MouseButtonRelease, ui::TMouseButton::mbLeft);
}

Step Stage::CloseBox(ui::TForm* f)
{
    return Step{this, [=, this] { ClickBox(f, f->Window()->CloseBoxRect()); }};
}

Step Stage::MinimiseBox(ui::TForm* f)
{
    return Step{this, [=, this] { ClickBox(f, f->Window()->MinBoxRect()); }};
}

Step Stage::ClickMinimised(ui::TForm* f, int x, int y)
{
    return Step{this, [=, this] {
                    QWidget* bar = f->Window()->Minimised();
                    // A window that is not minimised has no bar, and the click does nothing.
                    if (!bar)
                        return;
                    // A negative x means 60 pixels from the left end of the bar, a negative y half
                    // its height.
                    const int bx = x < 0 ? 60 : x, by = y < 0 ? bar->height() / 2 : y;
                    SendMouseTo(bar, bx, by, QEvent::MouseButtonPress, ui::TMouseButton::mbLeft);
                    SendMouseTo(bar, bx, by, QEvent::MouseButtonRelease, ui::TMouseButton::mbLeft);
                }};
}

QWidget* Stage::MinimisedBar(ui::TForm* f) const
{
    return f->Window()->Minimised();
}

Step Stage::DesktopClose(ui::TForm* f)
{
    return Step{this, [=] {
                    // The close request comes from the window system and passes by the drawn close
                    // box. Without a native window there is nothing to send it to.
                    if (QWindow* w = f->Window()->windowHandle())
                        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(w);
                }};
}

Step Stage::ClickCaption(ui::TForm* f)
{
    return Step{this, [=, this] {
                    const QRect bar = f->Window()->CaptionRect();
                    const int x = bar.x() + bar.width() / 2, y = bar.y() + bar.height() / 2;
                    SendMouse(f, x, y, QEvent::MouseButtonPress, ui::TMouseButton::mbLeft);
                    SendMouse(f, x, y, QEvent::MouseButtonRelease, ui::TMouseButton::mbLeft);
                }};
}

// ---------------------------------------------------------------- keyboard

void Stage::SendKey(ui::TWinControl* c, int type, int vk, ui::TShiftState shift, const std::string& text,
                    bool autoRepeat)
{
    // The key goes to the window, and Qt passes it to the widget with the focus. c only leads to
    // the window here, so callers focus it first.
    QWidget* top = c->Form()->Window();
    if (!top->isVisible() || !top->windowHandle())
        return;
    inputTime_ += 1;
    const QString t = text.empty() ? KeyText(vk, shift) : QString::fromStdString(text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        top->windowHandle(), static_cast<ulong>(inputTime_), static_cast<QEvent::Type>(type), QtKey(vk), Mods(shift), t,
        autoRepeat);
}

namespace {
void FocusControl(ui::TWinControl* c)
{
    ui::TForm* f = c->Form();
    if (!f->Visible() || !f->Enabled())
        return;  // a hidden or disabled window cannot be typed into
    // The layer's idea of the active form and Qt's active window are set together, so the two
    // agree before the key arrives.
    if (!f->Active()) {
        ui::Layer::SetActiveForm(f);
        f->Window()->activateWindow();
    }
    if (!c->Focused())
        c->SetFocus();
}
}  // namespace

Step Stage::Focus(ui::TWinControl* c)
{
    return Step{this, [=] { FocusControl(c); }};
}

Step Stage::Type(ui::TWinControl* c, const std::string& text)
{
    return Step{this, [=, this] {
                    FocusControl(c);
                    const QString s = QString::fromStdString(text);
                    for (int i = 0; i < s.size(); ++i) {
                        QString ch = s.mid(i, 1);
                        // A character beyond U+FFFF takes two QChars. Both are sent as one key
                        // press, and i++ steps over the second half.
                        if (s[i].isHighSurrogate() && i + 1 < s.size())
                            ch = s.mid(i++, 2);
                        const QChar first = ch[0];
                        // Only ASCII letters, digits and the space get a key code; other
                        // characters travel as text alone with code 0.
                        int vk = 0;
                        if (first.isLetter() && first.unicode() < 128)
                            vk = first.toUpper().unicode();
                        else if (first.isDigit() && first.unicode() < 128)
                            vk = first.unicode();
                        else if (first == u' ')
                            vk = ui::VK_SPACE;
                        const std::string chText = ch.toStdString();
                        // No Shift is reported even for a capital: "F" goes out with code 70 and
                        // its own text, which SendKey uses instead of the lower-case letter
                        // KeyText would give.
                        SendKey(c, QEvent::KeyPress, vk, 0, chText, false);
                        SendKey(c, QEvent::KeyRelease, vk, 0, chText, false);
                    }
                }};
}

Step Stage::Paste(ui::TWinControl* c, const std::string& text)
{
    return Step{this, [=, this] {
                    FocusControl(c);
                    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
                    // "\x16" is the control character of Ctrl+V. It is given explicitly because
                    // KeyText ignores Ctrl and would supply a plain "v".
                    SendKey(c, QEvent::KeyPress, 'V', ui::ssCtrl, "\x16", false);
                    SendKey(c, QEvent::KeyRelease, 'V', ui::ssCtrl, "\x16", false);
                }};
}

Step Stage::KeyDown(ui::TWinControl* c, int vk, ui::TShiftState shift, bool autoRepeat)
{
    return Step{this, [=, this] {
                    FocusControl(c);
                    if (autoRepeat)  // Qt reports a held key as release+press pairs marked auto-repeat
                        SendKey(c, QEvent::KeyRelease, vk, shift, "", true);
                    SendKey(c, QEvent::KeyPress, vk, shift, "", autoRepeat);
                }};
}

Step Stage::KeyUp(ui::TWinControl* c, int vk, ui::TShiftState shift)
{
    return Step{this, [=, this] {
                    FocusControl(c);
                    SendKey(c, QEvent::KeyRelease, vk, shift, "", false);
                }};
}

Step Stage::Key(ui::TWinControl* c, int vk, ui::TShiftState shift)
{
    return Step{this, [=, this] {
                    FocusControl(c);
                    SendKey(c, QEvent::KeyPress, vk, shift, "", false);
                    SendKey(c, QEvent::KeyRelease, vk, shift, "", false);
                }};
}

Step Stage::KeyDownOn(ui::TForm* f, int vk)
{
    return Step{this, [=] {
                    QWidget* top = f->Window();
                    if (!top->isVisible() || !top->windowHandle())
                        return;
                    // The focus goes to the window itself, so the key reaches the form and not one
                    // of its controls. Only the press is sent, no release.
                    top->setFocus(Qt::OtherFocusReason);
                    inputTime_ += 1;
                    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                        top->windowHandle(), static_cast<ulong>(inputTime_), QEvent::KeyPress, QtKey(vk),
                        Qt::NoModifier, KeyText(vk, 0), false);
                }};
}

// ---------------------------------------------------------------- what is seen

bool Stage::Ended() const
{
    // True only if the program ended by itself; the termination Wait asks for once the script is
    // done does not count.
    return theApp->Terminated() && !stageEnded_;
}

std::int64_t Stage::EndedAt() const
{
    // Set before the rest of the script is resumed, so a script can read it after the end, when
    // Now may already have moved on.
    return endedAt_;
}

bool Stage::Shown(ui::TForm* f) const
{
    return f->Window()->isVisible();
}

ui::TForm* Stage::TopModal() const
{
    const auto& m = theApp->ModalStack();
    // The window opened last is at the back of the stack; null when none is modal.
    return m.empty() ? nullptr : m.back();
}

QImage Stage::Snapshot(ui::TForm* f) const
{
    return f->Window()->grab().toImage();
}

QImage Stage::ClientSnapshot(ui::TForm* f) const
{
    return f->Window()->Client()->grab().toImage();
}

ui::TWinControl* Stage::FocusedControl() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    for (ui::TForm* f : theApp->Forms())
        if (ui::TWinControl* c = FindFocused(f, focus))
            return c;
    // The focus lies on a widget that belongs to no control of any form.
    return nullptr;
}

std::vector<std::string> Stage::Errors() const
{
    return theApp->ErrorLog();
}

Step Stage::DismissError()
{
    return Step{this, [] {
                    // Without an error box on the screen the step does nothing.
                    if (ui::TForm* box = theApp->ErrorBox())
                        box->Close();
                }};
}
