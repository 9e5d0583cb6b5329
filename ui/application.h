// TApplication: the program's window set, its event loop and its timer service.
//
// The loop body (RunLoop, shared by the main loop and every modal loop):
//   1. the earliest due timer, if any, ticks (one per pass, so a handler that
//      opens a modal window lets the nested loop take over cleanly);
//   2. Qt's pending events are delivered (input, paint, deferred deletes);
//   3. the loop waits until the next timer deadline or new input.
// There is one wake-up timer for the whole program. The clock is injectable:
// monotonic in the program, virtual in the tests (which also replace the wait).
//
// Qt runs loops of its own inside some handlers (a drag, a menu, a modal wait
// of its own). The timers keep ticking there too: whenever such a loop goes
// to sleep, the wake-up is armed for the next deadline, and when it comes the
// due timer ticks from inside that loop (and, under a wait hook, the hook gets
// its turn), so no loop of Qt's can stop the program's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/types.h"

class QApplication;

namespace ui {

class Activation;
class TForm;
class TTimer;
class WakeUp;

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Now() = 0;  // milliseconds
};

class TApplication {
public:
    // Initialises the window layer. Picks the X11 platform whenever an X
    // display is there (also under Wayland); with no display at all, prints
    // one line on stderr and exits with status 1. Qt sees the program's name
    // and none of its arguments: Qt's own options (-platform, -display, -style
    // and the like) would change where and how the prank runs.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    void SetIcon(Picture icon);
    const Picture& Icon() const { return icon_; }

    // Creates one form of the window set and runs its create handler. The
    // first form created is the main window.
    template <class F>
    F* CreateForm()
    {
        BeforeCreate();
        F* f = new F();
        RunCreate(f);
        return f;
    }

    // Shows the main window and returns once its first paint is on its way
    // to the screen, handing out no input meanwhile: whatever the audience
    // types or clicks that early waits for the loop. The program's start calls
    // it as soon as the main window is made, before the other forms are.
    void ShowMainForm();
    // Readies every form not shown yet for its first show (its native window,
    // its pictures and text), a step of one form per loop pass while the loop
    // has nothing else to do, from the first key or button press on:
    // untouched, the main window is all the program holds.
    void PrepareForms();
    // Shows the main window, unless it is up already, and runs the main loop
    // until the end request.
    void Run();
    // The end request: every loop ends as soon as it gets control back.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Destroys all forms (at the end of the program, or between tests).
    void DestroyForms();
    // Makes a fresh start possible after DestroyForms (tests only).
    void Reset();

    const std::vector<TForm*>& Forms() const { return forms_; }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    TForm* ActiveForm() const;
    const std::vector<TForm*>& ModalStack() const { return modalStack_; }

    // Runs loop passes until done() holds or the program is asked to end.
    void RunLoop(const std::function<bool()>& done);

    // Runs a handler of the program: an error it raises abandons the rest of
    // the handler and is reported in the error box.
    void Guard(const std::function<void()>& handler);
    void ShowException(const std::string& message);
    const std::vector<std::string>& ErrorLog() const { return errorLog_; }
    // The innermost open error box, if any.
    TForm* ErrorBox() const;

    // Timer service.
    std::int64_t Now();
    void SetClock(Clock* clock);  // nullptr: the monotonic clock
    std::optional<std::int64_t> NextDeadline() const;
    // Replaces the blocking wait of the loop (tests): called with the next
    // timer deadline whenever a loop has nothing left to do.
    using WaitHook = std::function<void(std::optional<std::int64_t> deadline)>;
    void SetWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }

private:
    // The layer's own calls, out of the windows' reach: the layer's files and
    // the stage make them through Layer (ui/layer.h), this class's one friend.
    friend struct Layer;
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    void RegisterTimer(TTimer* timer);
    void UnregisterTimer(TTimer* timer);
    void PushModal(TForm* form) { modalStack_.push_back(form); }
    void PopModal(TForm* form);
    void WakeUpFired();

    void BeforeCreate();          // CreateForm's: before the form is made
    void RunCreate(TForm* form);  // CreateForm's: the form's create handler
    bool FireDueTimer();
    bool PrepareNextForm();
    // The end of the start: what the main window's first paint did not need.
    void FinishStart();
    // The first key or button press readies the sound and the forms.
    void ArmFirstTouch();
    void QueuePreparation();
    void Wait();
    void ArmWakeUp();
    // Whether the loop that runs at this depth of event delivery is one that
    // Qt runs inside a handler, not one of the program's own.
    bool RunByQt(int loopDepth) const;
    void CallWaitHook(std::optional<std::int64_t> deadline);

    int qtArgc_ = 1;                        // what Qt sees of the command line:
    char* qtArgv_[2] = {nullptr, nullptr};  // the program's name alone
    std::unique_ptr<QApplication> qapp_;
    std::unique_ptr<Clock> monotonic_;
    Clock* clock_ = nullptr;
    WakeUp* wakeUp_ = nullptr;
    int ownLoopDepth_ = -1;  // event delivery depth of the innermost own loop; -1: none runs
    WaitHook waitHook_;
    std::string title_;
    Picture icon_{nullptr, 0, 0};
    std::vector<TForm*> forms_;
    std::vector<TTimer*> timers_;
    std::vector<TForm*> modalStack_;
    std::vector<TForm*> toPrepare_;
    bool prepareAtTouch_ = false;                // PrepareForms asked for, waiting for the first touch
    bool mainMadeInCaptionFace_ = false;         // the application's font lent to the main window's making
    bool touched_ = false;                       // a key or button press has come
    std::optional<std::int64_t> paintDueSince_;  // a shown form has waited for its first paint since
    // Which window is active, and the program's own stacking (ui/activation.h).
    std::unique_ptr<Activation> activation_;
    std::vector<std::string> errorLog_;
    std::vector<TForm*> errorBoxes_;
    bool terminated_ = false;
};

extern TApplication* Application;

}  // namespace ui
