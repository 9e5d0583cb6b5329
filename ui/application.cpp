// The application: the window set, the loop body shared by every loop, the
// wake-up and the timer service, the start of the main window, and the guard
// that turns a handler's exception into the error box (ui/application.h says
// how the loop runs). The platform start-up, the activation bookkeeping and
// the error box itself live in files of their own.
#include "ui/application.h"

#include <malloc.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDrag>
#include <QIcon>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/errorbox.h"
#include "ui/faces.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/picturepaint.h"
#include "ui/platform.h"
#include "ui/scheme.h"
#include "ui/sound.h"
#include "ui/timer.h"
#include "ui/x11.h"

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
        connect(this, &QTimer::timeout, this, [] { Layer::WakeUpFired(); });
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

// One level of event delivery, for as long as it lives.
struct DeliveryLevel {
    DeliveryLevel() { ++deliveryDepth; }
    ~DeliveryLevel() { --deliveryDepth; }
};

// The first key or button press, the audience's first touch of the program:
// until then the login window waits alone, and the program holds nothing
// that it does not show. No "granted" comes before one (a login check is a
// key or a click), and no other window either (the corner door is a click):
// the sound is got ready then, and the other windows are readied for their
// first shows.
class LayerApplication : public QApplication {
public:
    LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    std::function<void()> firstTouch;

    bool notify(QObject* receiver, QEvent* event) override
    {
        DeliveryLevel level;
        if (firstTouch && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
            std::exchange(firstTouch, nullptr)();
        return QApplication::notify(receiver, event);
    }
};

// The program's start, from the making of the application to the main
// window's first paint: until then nothing is done that the paint does not
// need: the installed faces are checked afterwards (FinishStart).
bool starting = false;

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

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    Application = this;
    BeforeQtStarts();
    static char fallbackName[] = "morvane";
    qtArgv_[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
    qapp_ = std::make_unique<LayerApplication>(qtArgc_, qtArgv_);
    ArmFirstTouch();
    AfterQtStarted();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("morvane"));
    InstallFontSubstitutions();
    ApplyClassicLook();
    starting = true;
    qapp_->installEventFilter(NewInputFilter());
    monotonic_ = std::make_unique<MonotonicClock>();
    clock_ = monotonic_.get();
    activation_ = std::make_unique<Activation>(*monotonic_);
    wakeUp_ = new WakeUp;
    // A loop that is not the program's own is about to sleep: the wake-up
    // must come at the next deadline, or it would sleep through the ticks.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, wakeUp_, [this] {
        if (RunByQt(deliveryDepth))
            ArmWakeUp();
    });
}

TApplication::~TApplication()
{
    PlatformEnds();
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

void TApplication::FinishStart()
{
    if (!starting)
        return;
    starting = false;
    CheckInstalledFaces();
}

void TApplication::ShowMainForm()
{
    TForm* main = MainForm();
    if (!main)
        return;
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
        EndIfDisplayLost();
    }
    FlushDisplay();
    FinishStart();
}

void TApplication::ArmFirstTouch()
{
    touched_ = false;
    static_cast<LayerApplication*>(qapp_.get())->firstTouch = [this] {
        touched_ = true;
        PrepareSound();
        if (prepareAtTouch_)
            QueuePreparation();
    };
}

void TApplication::PrepareForms()
{
    FinishStart();
    prepareAtTouch_ = true;
    if (touched_)
        QueuePreparation();
}

void TApplication::QueuePreparation()
{
    prepareAtTouch_ = false;
    for (TForm* f : forms_)
        if (!f->Visible() && std::find(toPrepare_.begin(), toPrepare_.end(), f) == toPrepare_.end())
            toPrepare_.push_back(f);
}

bool TApplication::PrepareNextForm()
{
    if (toPrepare_.empty())
        return false;
    // A window on its way to its first paint goes first: the readying waits
    // until it is on the screen, or a second at most (a desktop that keeps
    // it unmapped, on another workspace say, never has it painted).
    const bool paintDue = std::any_of(forms_.begin(), forms_.end(),
                                      [](TForm* f) { return f->Window()->isVisible() && !f->Window()->Painted(); });
    if (!paintDue)
        paintDueSince_.reset();
    else if (!paintDueSince_)
        paintDueSince_ = Now();
    if (paintDue && Now() - *paintDueSince_ < 1000)
        return false;
    while (!toPrepare_.empty()) {
        TForm* f = toPrepare_.front();
        if (f->Visible()) {
            toPrepare_.erase(toPrepare_.begin());
            continue;  // shown meanwhile: its show did the work
        }
        if (!Layer::PrepareStep(f)) {
            toPrepare_.erase(toPrepare_.begin());
            if (toPrepare_.empty())
                malloc_trim(0);
        }
        return true;
    }
    return false;
}

void TApplication::Run()
{
    FinishStart();
    if (TForm* main = MainForm(); main && !main->Visible())
        Guard([main] { main->Show(); });
    RunLoop([] { return false; });
    // The program has ended: every window leaves the screen now, together,
    // and the main window's hide goes out with them; taking the windows
    // down comes after.
    std::vector<QWidget*> windows;
    for (TForm* f : forms_) {
        windows.push_back(f->Window());
        windows.push_back(f->Window()->Minimised());
    }
    UnmapAtOnce(windows);
}

void TApplication::Terminate()
{
    terminated_ = true;
}

void TApplication::DestroyForms()
{
    while (!forms_.empty())
        delete forms_.back();  // the destructor unregisters it
    activation_->Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::Reset()
{
    terminated_ = false;
    modalStack_.clear();
    errorLog_.clear();
    activation_->Clear();
    toPrepare_.clear();
    prepareAtTouch_ = false;
    paintDueSince_.reset();
    ArmFirstTouch();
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
        EndIfDisplayLost();
        if (terminated_ || done())
            break;
        const auto next = NextDeadline();
        if (!next || *next > Now()) {
            if (PrepareNextForm())
                continue;  // idle: one form readied, then a fresh look at the queue
            for (TForm* f : forms_)
                Layer::ReleaseImage(f, Now());
            Wait();
        }
    }
}

bool TApplication::FireDueTimer()
{
    const std::int64_t now = Now();
    TTimer* due = nullptr;
    for (TTimer* t : timers_)
        if (t->Enabled() && Layer::Due(t) <= now && (!due || Layer::Due(t) < Layer::Due(due)))
            due = t;
    if (!due)
        return false;
    Layer::Fire(due, now);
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
    EndIfDisplayLost();  // Qt's X11 back end wakes the wait when the X server goes
}

// A loop runs at the depth of event delivery where it was started: the
// program's innermost own loop at ownLoopDepth_, a loop that Qt runs inside
// one of its handlers deeper (that handler's event was delivered one level
// below the loop). A loop announces its sleep at its own depth; an event it
// delivers, such as the wake-up, arrives one level below it.
bool TApplication::RunByQt(int loopDepth) const
{
    return ownLoopDepth_ >= 0 && loopDepth > ownLoopDepth_;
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
    if (!RunByQt(deliveryDepth - 1))
        return;
    EndIfDisplayLost();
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
    DeliveryLevel level;
    waitHook_(deadline);
}

std::optional<std::int64_t> TApplication::NextDeadline() const
{
    std::optional<std::int64_t> next;
    for (TTimer* t : timers_)
        if (t->Enabled() && (!next || Layer::Due(t) < *next))
            next = Layer::Due(t);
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
    TForm* box = NewErrorBox(message);
    errorBoxes_.push_back(box);
    try {
        box->ShowModal();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a fault out of the box's own loop raises no second box
    }
    errorBoxes_.erase(std::find(errorBoxes_.begin(), errorBoxes_.end(), box));
    delete box;
}

TForm* TApplication::ActiveForm() const
{
    return activation_->ActiveForm();
}

TForm* TApplication::ErrorBox() const
{
    return errorBoxes_.empty() ? nullptr : errorBoxes_.back();
}

void TApplication::BeforeCreate()
{
    // The main window is made while the application's font is the caption's
    // face: a field lays out its first, empty line in the application's font
    // before it takes its own, and the caption's face is loaded for the
    // window's first paint anyway, where the window set's own face, which the
    // login window never draws, would be one face more to load before it.
    // The window set's font is back before the window's create handler runs.
    if (forms_.empty() && starting) {
        mainMadeInCaptionFace_ = true;
        QApplication::setFont(CaptionFont());
    }
}

void TApplication::RunCreate(TForm* form)
{
    if (mainMadeInCaptionFace_) {
        mainMadeInCaptionFace_ = false;
        ApplyClassicFont();
    }
    Layer::RunCreate(form);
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
    activation_->Forget(form);
}

void TApplication::PopModal(TForm* form)
{
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
}

void TApplication::RegisterTimer(TTimer* timer)
{
    timers_.push_back(timer);
}

void TApplication::UnregisterTimer(TTimer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

}  // namespace ui
