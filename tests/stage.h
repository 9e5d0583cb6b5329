// The stage: the whole window set on Qt's offscreen platform with a virtual
// clock, driven by a test script.
//
// A script is a coroutine that reads as one linear scene:
//
//     TEST(Login, WrongPasswordFlashesDenied) {
//         Stage s;
//         s.Run([&]() -> Script {
//             co_await s.Type(Form1->Edit1, "root");
//             co_await s.Type(Form1->MaskEdit1, "nope");
//             co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
//             co_await s.After(70);
//             EXPECT_TRUE(Form1->Image10->Visible());
//         });
//     }
//
// A script is built from parts, which are scripts too: the steps of the
// prankster's road (road.h) are awaited like any single step,
//
//     co_await OpenControlPanel(s);
//     co_await PickTarget(s, TForm2::kPentagon);
//
// Every input and every wait is a co_await: the stage hands it to whichever
// event loop is running, so the script goes on while modal loops are nested
// inside tick handlers, several deep. Input goes through Qt's own delivery
// (window-system events), so grabs, focus and double clicks behave as on a
// real display. Use EXPECT_* in scripts (ASSERT_* cannot return from a
// coroutine). When the script ends the stage ends the program; when the
// program ends first (Form1 closed), the rest of the script still runs, with
// input ignored and time standing still for the program.
//
// Pitfall (GCC 12, optimised builds): a range-for inside a script over a local
// array that the script's lambda captures by reference reads garbage. Keep
// case tables at namespace scope, or loop outside the script (one Stage per case).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "ui/ui.h"

class Stage;

// The desktop's monitors, the primary one first (Qt's offscreen screens). A
// stage starts on one monitor of 1280 x 1024; a layout set for a test lasts
// until the stage ends.
void SetMonitors(const std::vector<QRect>& monitors);

// Points as the tests' failures print them: (x, y).
inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

// A script, or a part of one: a coroutine of steps. A script awaits Steps and
// other Scripts -- `co_await OpenControlPanel(s);` runs that part to its end
// on the same stage, then goes on; an error in the part is raised again in
// the script that awaited it.
class Script {
public:
    struct promise_type {
        Script get_return_object() { return Script(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // At its end a part hands control back to the script that awaited it.
        struct Handback {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) const noexcept
            {
                const std::coroutine_handle<> next = h.promise().awaiting;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        Handback final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
        std::coroutine_handle<> awaiting;  // the script that awaits this part, if any
    };
    explicit Script(std::coroutine_handle<promise_type> h) : handle(h) {}
    Script(Script&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Script(const Script&) = delete;
    ~Script()
    {
        if (handle)
            handle.destroy();
    }

    // Awaited as a part of another script.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        handle.promise().awaiting = awaiting;
        return handle;
    }
    void await_resume() const
    {
        if (handle && handle.promise().error)
            std::rethrow_exception(handle.promise().error);
    }

    std::coroutine_handle<promise_type> handle;
};

// One awaited thing of a script: an input action, or a span of virtual time.
struct Step {
    Stage* stage;
    std::function<void()> action;  // empty: a wait
    std::int64_t waitMs = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}
};

class Stage {
public:
    // A fresh window set at virtual time 0, made as the program makes it: the
    // login window up and painted, the other windows made and, at the first
    // idle of the loop, readied for their first show.
    Stage();
    // The same, with the window set made by start() instead.
    explicit Stage(const std::function<void()>& start);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Runs the program (the login window appears, unless it is up already) and
    // plays the script.
    void Run(const std::function<Script()>& script);

    // ---- time
    // Time only goes forward: a negative span, or a t already past, is an error of the script.
    Step After(std::int64_t ms);  // lets ms of virtual time pass
    Step Until(std::int64_t t);   // lets virtual time pass up to t
    std::int64_t Now() const;     // virtual ms since the stage was set
    // Makes the current handler take ms of virtual time (a slow handler).
    void Spend(std::int64_t ms);

    // ---- mouse (positions relative to the control; default: its centre)
    Step Press(ui::TControl* c, ui::TMouseButton b = ui::TMouseButton::mbLeft, int x = -1, int y = -1);
    Step Release(ui::TControl* c, ui::TMouseButton b = ui::TMouseButton::mbLeft, int x = -1, int y = -1);
    Step Click(ui::TControl* c, ui::TMouseButton b = ui::TMouseButton::mbLeft);
    Step DoubleClick(ui::TControl* c);
    // Positions in the form's client area.
    Step PressAt(ui::TForm* f, int x, int y, ui::TMouseButton b = ui::TMouseButton::mbLeft);
    Step ReleaseAt(ui::TForm* f, int x, int y, ui::TMouseButton b = ui::TMouseButton::mbLeft);
    Step MoveTo(ui::TForm* f, int x, int y);  // with no button held
    Step MoveOver(ui::TControl* c, int x = -1, int y = -1);
    // The frame's close box (only where the window has one), the desktop's
    // close request for a window, a click on a window's caption bar.
    Step CloseBox(ui::TForm* f);
    Step MinimiseBox(ui::TForm* f);
    // The caption bar that stands for a minimised window: a click on it (at
    // x, y in the bar; default: on its caption), and the bar itself while it
    // is shown, else null.
    Step ClickMinimised(ui::TForm* f, int x = -1, int y = -1);
    QWidget* MinimisedBar(ui::TForm* f) const;
    Step DesktopClose(ui::TForm* f);
    Step ClickCaption(ui::TForm* f);

    // ---- keyboard (to the control, which gets the focus first)
    Step Type(ui::TWinControl* c, const std::string& text);   // one key per character
    Step Paste(ui::TWinControl* c, const std::string& text);  // through the clipboard
    Step KeyDown(ui::TWinControl* c, int vk, ui::TShiftState shift = 0, bool autoRepeat = false);
    Step KeyUp(ui::TWinControl* c, int vk, ui::TShiftState shift = 0);
    Step Key(ui::TWinControl* c, int vk, ui::TShiftState shift = 0);  // down and up
    Step KeyDownOn(ui::TForm* f, int vk);                             // to a window none of whose fields has the focus
    Step Focus(ui::TWinControl* c);

    // ---- what the audience sees
    bool Ended() const;                   // the program has ended
    std::int64_t EndedAt() const;         // virtual time of the end request
    bool Shown(ui::TForm* f) const;       // visible on the screen
    ui::TForm* TopModal() const;          // innermost modal window, or nullptr
    QImage Snapshot(ui::TForm* f) const;  // the window's frame and client area as painted
    QImage ClientSnapshot(ui::TForm* f) const;
    ui::TWinControl* FocusedControl() const;

    // ---- sound and errors
    std::vector<std::string> sounds;          // files played, in order
    std::vector<std::string> Errors() const;  // messages of every error box shown so far
    Step DismissError();                      // presses OK on the innermost error box

    // Layer-internal: the loop's wait, driven by the script.
    void Wait(std::optional<std::int64_t> deadline);
    void Schedule(Step& step, std::coroutine_handle<> awaiting);

private:
    enum class State { Ready, Action, Waiting, Done };
    void Resume();
    void SendMouse(ui::TForm* f, int x, int y, int type, ui::TMouseButton b, bool doubleClickSpacing = false);
    void ClickBox(ui::TForm* f, const QRect& box);
    void SendMouseTo(QWidget* top, int x, int y, int type, ui::TMouseButton b, bool doubleClickSpacing = false);
    void SendKey(ui::TWinControl* c, int type, int vk, ui::TShiftState shift, const std::string& text, bool autoRepeat);

    Script* script_ = nullptr;
    std::coroutine_handle<> next_;  // the script or part that goes on at the next resume
    State state_ = State::Ready;
    std::function<void()> pendingAction_;
    std::int64_t waitUntil_ = 0;
    std::int64_t endedAt_ = -1;
    bool stageEnded_ = false;
};
