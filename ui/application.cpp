#include "ui/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDrag>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>
// xcb's XKB header names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/internal.h"
#include "ui/timer.h"

namespace ui {

TApplication* Application = nullptr;

// The one wake-up of the program: a single-shot timer armed for the next
// deadline. In the program's own loops it only ends the wait (the loop body
// ticks the timers); in a loop that Qt runs inside a handler it is what keeps
// the timers ticking (TApplication::WakeUpFired).
class WakeUp : public QTimer {
public:
    WakeUp()
    {
        setSingleShot(true);
        setTimerType(Qt::PreciseTimer);
        connect(this, &QTimer::timeout, this, [] { Application->WakeUpFired(); });
    }
    // Armed for that many ms from now; left alone when it already is, so
    // that arming it again and again does not postpone it.
    void Arm(std::int64_t now, std::int64_t deadline)
    {
        if (isActive() && armedFor_ == deadline)
            return;
        armedFor_ = deadline;
        start(static_cast<int>(std::clamp<std::int64_t>(deadline - now, 0, 24 * 3600 * 1000)));
    }

private:
    std::int64_t armedFor_ = 0;
};

namespace {

// How deeply Qt is delivering events at this moment. An event that one of
// the program's own loops delivers arrives one level below that loop; one
// that arrives deeper comes from a loop that Qt (a drag, a menu, a modal
// wait of its own) runs inside a handler.
int deliveryDepth = 0;

class LayerApplication : public QApplication {
public:
    LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override
    {
        struct Level {
            Level() { ++deliveryDepth; }
            ~Level() { --deliveryDepth; }
        } level;
        return QApplication::notify(receiver, event);
    }
};

class MonotonicClock : public Clock {
public:
    std::int64_t Now() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The desktop ending the session, or a terminating signal: the program ends
// at once, with no further handler and no modal loop returning.
void EndAtOnce(int)
{
    _exit(0);
}

// Picks the platform before Qt starts: the X11 one whenever an X display is
// there (also under Wayland, so that windows stand where they are designed).
// Qt's X11 back end calls exit() when the X server goes away. Static
// destructors would then run under a live window system: end at once instead.
bool applicationAlive = false;
void EndWithoutDestructors()
{
    if (applicationAlive)
        _exit(1);
}

// While Qt opens the display: a display that cannot be opened is one clear
// line and status 1, not Qt's abort (and its core file).
bool openingDisplay = false;
QtMessageHandler previousHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (openingDisplay) {
        if (type == QtFatalMsg) {
            const char* display = std::getenv("DISPLAY");
            if (display && *display)
                std::fprintf(stderr, "morvane: cannot open the X display \"%s\"\n", display);
            else
                std::fprintf(stderr, "morvane: cannot open the X display (DISPLAY is not set)\n");
            _exit(1);
        }
        if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
            return;  // the platform's own complaints: the line above says it once
        // Started where XDG_RUNTIME_DIR is not set (a root shell, su), Qt uses
        // a private folder of its own in the temporary folder, made on the
        // first such start, and says so on every start: nothing for the
        // prankster to act on.
        if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// A held key. The X server sends each of its repeats as a release and a
// press with one timestamp, and Qt takes such a release for a real one when
// the press has not been read yet: a key-up in the middle of a hold. Asked
// for it, the server sends the repeats as presses alone and the one release
// at the real release.
void DetectableAutoRepeat()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    free(xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
}

// Qt draws on X only in 15-bit colour or more; on a display of fewer colours
// (8-bit, say) its painting fails and the program would crash in it. Such a
// display is one clear line and status 1, like one that cannot be opened.
void RefuseAColourPoorDisplay()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen || screen->depth() >= 15)
        return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "morvane: the X display \"%s\" shows %d-bit colour; the program needs 15-bit colour or more\n",
                 display ? display : "", screen->depth());
    _exit(1);
}

void ChoosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "morvane: no X display to open (DISPLAY is not set)\n");
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // With no session bus, Qt's accessibility bridge would fork a D-Bus
    // launcher at start-up: point it at a bus that is not there instead.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/morvane-no-session-bus");
}

// Input to a window that a modal window has disabled is dropped here, so the
// disabled window keeps its look (a disabled QWidget would grey its fields).
// A press anywhere in an enabled window brings it to the front and makes it
// the active one, also when it is active already but lies under another
// window; a press in a disabled window does so for the innermost modal
// window -- as on the desktops the program was designed for, whether or not
// a window manager does so too.
class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && o->isWidgetType()) {
            FormWindow* w = WindowOf(static_cast<QWidget*>(o));
            if (w && w->Form()->Visible()) {
                if (w->Form()->Enabled())
                    Application->BringToFront(w->Form());
                else if (TForm* modal = Application->InnermostModal())
                    Application->BringToFront(modal);
            }
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: case QEvent::MouseMove:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Wheel:
        case QEvent::ContextMenu: case QEvent::Shortcut: case QEvent::ShortcutOverride:
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
            break;
        default:
            return false;
        }
        if (!o->isWidgetType())
            return false;
        FormWindow* w = WindowOf(static_cast<QWidget*>(o));
        return w && !w->Form()->Enabled();
    }
};

// The error box: caption the application title, a stop icon, the message and OK.
class StopIcon : public GraphicDesigned<StopIcon> {
public:
    StopIcon(TContainer* parent, int left, int top) : GraphicDesigned(parent, left, top, 32, 32) {}
    void Paint(QPainter& p) override
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0xFF0000));
        p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    }
};

class ErrorBoxForm : public TForm {
public:
    static TFormDesign DesignFor(const std::string& message)
    {
        const QFont f = ToQFont(TFont{"ＭＳ Ｐゴシック", 12});
        const int textWidth = QFontMetrics(f).horizontalAdvance(QString::fromStdString(message));
        const int w = std::max(200, 70 + textWidth + 20);
        const int h = 100;
        QRect screen(0, 0, 1024, 768);
        if (QScreen* s = QGuiApplication::primaryScreen())
            screen = s->geometry();
        TFormDesign d;
        d.caption = Application->Title();
        d.border = TBorderStyle::bsDialog;
        d.icons.systemMenu = true;
        d.width = w;
        d.height = h;
        d.left = screen.x() + (screen.width() - w - 6) / 2;
        d.top = screen.y() + (screen.height() - h - 25) / 2;
        return d;
    }

    explicit ErrorBoxForm(const std::string& message) : TForm(DesignFor(message))
    {
        Add<StopIcon>(14, 14);
        Add<TLabel>(60, 24, message, TFont{"ＭＳ Ｐゴシック", 12});
        ok_ = Add<TButton>((ClientWidth() - 75) / 2, 64, 75, 23, "OK")->Tab(0);
        ok_->OnClick = [this] { Close(); };
        OnKeyDown = [this](const TKey& k) {
            if (k.key == VK_RETURN || k.key == VK_ESCAPE || k.key == VK_SPACE)
                Close();
        };
        RunCreate();
    }
    bool IsErrorBox() const override { return true; }

private:
    TButton* ok_;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    Application = this;
    ChoosePlatform();
    std::signal(SIGTERM, EndAtOnce);
    std::signal(SIGINT, EndAtOnce);
    std::signal(SIGHUP, EndAtOnce);
    QApplication::setDesktopSettingsAware(false);
    previousHandler = qInstallMessageHandler(OnQtMessage);
    openingDisplay = true;
    static char fallbackName[] = "morvane";
    qtArgv_[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
    qapp_ = std::make_unique<LayerApplication>(qtArgc_, qtArgv_);
    openingDisplay = false;
    RefuseAColourPoorDisplay();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        applicationAlive = true;
        std::atexit(EndWithoutDestructors);
        DetectableAutoRepeat();
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("morvane"));
    InstallFontSubstitutions();
    ApplyClassicLook();
    qapp_->installEventFilter(new InputFilter);
    monotonic_ = std::make_unique<MonotonicClock>();
    clock_ = monotonic_.get();
    wakeUp_ = new WakeUp;
    // A loop that is not the program's own is about to sleep: the wake-up
    // must come at the next deadline, or it would sleep through the ticks.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, wakeUp_, [this] {
        if (deliveryDepth > ownLoopDepth_ && ownLoopDepth_ >= 0)
            ArmWakeUp();
    });
}

TApplication::~TApplication()
{
    applicationAlive = false;
    DestroyForms();
    delete wakeUp_;
    qapp_.reset();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
    if (TForm* main = MainForm())
        main->Window()->setWindowTitle(QString::fromStdString(title));
}

void TApplication::SetIcon(Picture icon)
{
    icon_ = icon;
    QApplication::setWindowIcon(QIcon(LoadPixmap(icon)));
}

void TApplication::ShowMainForm()
{
    TForm* main = MainForm();
    if (!main)
        return;
    // Its visible pictures go to the head of the decoding queue, ahead of
    // those it shows later and of the other windows'.
    for (TGraphicControl* g : main->Graphics())
        if (auto* image = dynamic_cast<TImage*>(g); image && image->Visible())
            PreparePicture(image->GetPicture(), true);
    if (!main->Visible())
        Guard([main] { main->Show(); });
    // The window is painted when its first expose comes back from the display
    // (a round trip); a display that never exposes it holds the start for a
    // second at most.
    const std::int64_t until = monotonic_->Now() + 1000;
    while (!terminated_ && main->Visible() && !main->Window()->Painted()) {
        const std::int64_t left = until - monotonic_->Now();
        if (left <= 0)
            break;
        wakeUp_->start(static_cast<int>(left));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        wakeUp_->stop();
    }
    FlushDisplay();
}

void TApplication::PrepareForms()
{
    for (TForm* f : forms_)
        if (!f->Visible() && std::find(toPrepare_.begin(), toPrepare_.end(), f) == toPrepare_.end())
            toPrepare_.push_back(f);
}

bool TApplication::PrepareNextForm()
{
    while (!toPrepare_.empty()) {
        TForm* f = toPrepare_.front();
        toPrepare_.erase(toPrepare_.begin());
        if (f->Visible())
            continue;  // shown meanwhile: its show did the work
        f->Prepare();
        if (toPrepare_.empty())
            malloc_trim(0);
        return true;
    }
    return false;
}

void TApplication::Run()
{
    if (TForm* main = MainForm(); main && !main->Visible())
        Guard([main] { main->Show(); });
    RunLoop([] { return false; });
}

void TApplication::Terminate()
{
    terminated_ = true;
}

void TApplication::DestroyForms()
{
    while (!forms_.empty())
        delete forms_.back();  // the destructor unregisters it
    activeForm_ = nullptr;
    ownChoiceAt_ = -kOwnChoiceMs;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::Reset()
{
    terminated_ = false;
    modalStack_.clear();
    errorLog_.clear();
    activeForm_ = nullptr;
    ownChoiceAt_ = -kOwnChoiceMs;
}

void TApplication::RunLoop(const std::function<bool()>& done)
{
    struct OwnLoop {
        explicit OwnLoop(int& depth) : depth_(depth), saved_(depth) { depth_ = deliveryDepth; }
        ~OwnLoop() { depth_ = saved_; }
        int& depth_;
        int saved_;
    } own(ownLoopDepth_);
    while (!terminated_ && !done()) {
        FireDueTimer();
        if (terminated_ || done())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (terminated_ || done())
            break;
        const auto next = NextDeadline();
        if (!next || *next > Now()) {
            if (PrepareNextForm())
                continue;  // idle: one form readied, then a fresh look at the queue
            Wait();
        }
    }
}

bool TApplication::FireDueTimer()
{
    const std::int64_t now = Now();
    TTimer* due = nullptr;
    for (TTimer* t : timers_)
        if (t->Enabled() && t->Due() <= now && (!due || t->Due() < due->Due()))
            due = t;
    if (!due)
        return false;
    due->Fire(now);
    return true;
}

void TApplication::Wait()
{
    const auto deadline = NextDeadline();
    if (waitHook_) {
        CallWaitHook(deadline);
        return;
    }
    if (deadline)
        wakeUp_->Arm(Now(), *deadline);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wakeUp_->stop();
}

void TApplication::ArmWakeUp()
{
    // Under a wait hook time is the script's: a foreign loop gets a pass of
    // the loop body at once, which hands the script its turn.
    const std::int64_t now = Now();
    if (waitHook_)
        wakeUp_->Arm(now, now);
    else if (const auto deadline = NextDeadline())
        wakeUp_->Arm(now, *deadline);
}

// The wake-up came. Delivered by one of the program's own loops, it has done
// its job (the loop body ticks the timers). Delivered by a loop that Qt runs
// inside a handler, it stands in for the loop body: the earliest due timer
// ticks, or, with nothing due, the wait hook gets its turn. A tick handler
// may open a modal window from here; its loop is the program's own again.
void TApplication::WakeUpFired()
{
    if (ownLoopDepth_ < 0 || deliveryDepth <= ownLoopDepth_ + 1)
        return;
    if (terminated_) {
        // The program is ending: a drag or a menu of Qt's would keep it
        // waiting for the mouse, so end them.
        QDrag::cancel();
        while (QWidget* popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        wakeUp_->Arm(Now(), Now() + 50);  // once more, should that loop still run
        return;
    }
    if (!FireDueTimer() && waitHook_)
        CallWaitHook(NextDeadline());
    ArmWakeUp();
}

// The hook hands the script's input to Qt as the platform would: one level
// deeper than the loop that waits.
void TApplication::CallWaitHook(std::optional<std::int64_t> deadline)
{
    struct Level {
        Level() { ++deliveryDepth; }
        ~Level() { --deliveryDepth; }
    } level;
    waitHook_(deadline);
}

std::optional<std::int64_t> TApplication::NextDeadline() const
{
    std::optional<std::int64_t> next;
    for (TTimer* t : timers_)
        if (t->Enabled() && (!next || t->Due() < *next))
            next = t->Due();
    return next;
}

std::int64_t TApplication::Now()
{
    return clock_->Now();
}

void TApplication::SetClock(Clock* clock)
{
    clock_ = clock ? clock : monotonic_.get();
}

void TApplication::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unexpected error");
    }
}

void TApplication::ShowException(const std::string& message)
{
    errorLog_.push_back(message);
    if (terminated_)
        return;
    auto* box = new ErrorBoxForm(message);
    errorBoxes_.push_back(box);
    try {
        box->ShowModal();
    } catch (...) {
    }
    errorBoxes_.erase(std::find(errorBoxes_.begin(), errorBoxes_.end(), box));
    delete box;
}

TForm* TApplication::ErrorBox() const
{
    return errorBoxes_.empty() ? nullptr : errorBoxes_.back();
}

void TApplication::RegisterForm(TForm* form)
{
    forms_.push_back(form);
}

void TApplication::UnregisterForm(TForm* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    toPrepare_.erase(std::remove(toPrepare_.begin(), toPrepare_.end(), form), toPrepare_.end());
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void TApplication::RegisterTimer(TTimer* timer)
{
    timers_.push_back(timer);
}

void TApplication::UnregisterTimer(TTimer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void TApplication::PopModal(TForm* form)
{
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
}

void TApplication::SetActiveForm(TForm* form)
{
    if (form == activeForm_)
        return;
    TForm* old = activeForm_;
    activeForm_ = form;
    if (old) {
        old->Window()->UpdateCaption();
        old->Deactivated();
    }
    if (form)
        form->Window()->UpdateCaption();
}

TForm* TApplication::InnermostModal() const
{
    for (auto it = modalStack_.rbegin(); it != modalStack_.rend(); ++it)
        if ((*it)->Visible())
            return *it;
    return nullptr;
}

// The program's own choice of the window in front: raised, marked active at
// once, and asked of the desktop. The window manager answers with a report
// (PlatformActivated) some milliseconds later -- or, after a window of the
// program went away, with a report of a window of its own choosing.
void TApplication::BringToFront(TForm* form)
{
    ownChoiceAt_ = monotonic_->Now();
    SetActiveForm(form);
    RaiseWindow(form->Window());
    form->Window()->activateWindow();
}

void TApplication::LetGo(TForm* form)
{
    if (activeForm_ != form)
        return;
    SetActiveForm(nullptr);
    ownChoiceAt_ = -kOwnChoiceMs;
}

// Activation that the desktop reports. The program's own last choice stands:
//   - a report of the window the program chose changes nothing;
//   - a report of a window that a modal window has disabled hands the
//     activation back: to the program's own choice if it can take input,
//     else to the innermost modal window;
//   - a report of another window that comes within a moment of the
//     program's own choice is the window manager's late or contrary answer
//     (its focus going to a window of its choosing when one closes, a report
//     older than the request): the program's choice is asked for again;
//   - later reports are the user's own doing (a window manager's key or task
//     bar) and are followed.
void TApplication::PlatformActivated(TForm* form)
{
    if (!form->Visible() || form == activeForm_)
        return;
    TForm* own = activeForm_ && activeForm_->Visible() && activeForm_->Enabled() ? activeForm_ : nullptr;
    const bool moment = own && monotonic_->Now() - ownChoiceAt_ <= kOwnChoiceMs;
    auto askAgain = [](TForm* f) {
        RaiseWindow(f->Window());
        f->Window()->activateWindow();
    };
    if (!form->Enabled()) {
        if (TForm* back = own ? own : InnermostModal()) {
            SetActiveForm(back);
            askAgain(back);
        }
        return;
    }
    if (moment) {
        askAgain(own);
        return;
    }
    SetActiveForm(form);
}

}  // namespace ui
