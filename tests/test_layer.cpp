// The window layer's own rules: timers, show and modal runs, the error box,
// the end of the program, mouse routing and capture, keys, fields and focus.
// A small probe window joins the program's window set for these tests.
#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/sequencer.h"
#include "fields.h"
#include "pictures.h"
#include "stage.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/layer.h"
#include "windows/unit1.h"
#include "windows/unit11.h"
#include "windows/unit2.h"
#include "windows/unit7.h"
#include "windows/unit9.h"

using namespace ui;

namespace {

class Probe : public TForm {
public:
    explicit Probe(int left = 40, std::string caption = "probe")
        : TForm({.caption = std::move(caption),
                 .border = TBorderStyle::bsSingle,
                 .icons = {.systemMenu = true},
                 .left = left,
                 .top = 40,
                 .width = 300,
                 .height = 200,
                 .font = {},
                 .icon = {}})
    {
        Lower = Add<TImage>(10, 10, pic::white_corner)->MouseDown(this, &Probe::LowerDown);
        Upper = Add<TImage>(10, 10, pic::white_corner)
                    ->MouseDown(this, &Probe::UpperDown)
                    ->MouseUp(this, &Probe::UpperUp)
                    ->Click(this, &Probe::UpperClick);
        Caption = Add<TLabel>(10, 60, "a&b", TFont{"Times New Roman", 19, true, clBlack});
        Edit1 = Add<TEdit>(10, 100, 120, 21)
                    ->MaxLength(5)
                    ->Tab(1)
                    ->Change(this, &Probe::Edit1Change)
                    ->KeyDown(this, &Probe::Edit1KeyDown)
                    ->KeyUp(this, &Probe::Edit1KeyUp);
        Edit2 = Add<TEdit>(10, 130, 120, 21)->Tab(0);
        Timer1 = AddTimer(100, this, &Probe::Timer1Timer);
        OnShow = [this] { log.push_back("show"); };
        OnClose = [this] { log.push_back("close"); };
        OnDeactivate = [this] { ++deactivations; };
        Layer::RunCreate(this);
    }
    void LowerDown() { log.push_back("lower down"); }
    void UpperDown(const TMouse& m)
    {
        log.push_back(m.shift & ssDouble ? "down double" : "down");
        Upper->Hide();
    }
    void UpperUp(const TMouse& m)
    {
        log.push_back("up " + std::to_string(m.x) + "," + std::to_string(m.y));
        Upper->Show();
    }
    void UpperClick() { log.push_back("click"); }
    void Edit1Change() { log.push_back("change " + Edit1->Text()); }
    void Edit1KeyDown(const TKey& k) { log.push_back("keydown " + std::to_string(k.key)); }
    void Edit1KeyUp(const TKey& k) { log.push_back("keyup " + std::to_string(k.key)); }
    void Timer1Timer()
    {
        ticks.push_back(Application->Now());
        if (onTick)
            onTick();
    }

    TImage *Lower, *Upper;
    TLabel* Caption;
    TEdit *Edit1, *Edit2;
    TTimer* Timer1;
    std::vector<std::string> log;
    std::vector<std::int64_t> ticks;
    int deactivations = 0;
    std::function<void()> onTick;
};

using Ticks = std::vector<std::int64_t>;

// A window with no field, that notes the code of every key it gets.
class KeyLog : public TForm {
public:
    KeyLog()
        : TForm({.caption = "keys",
                 .border = TBorderStyle::bsSingle,
                 .icons = {.systemMenu = true},
                 .left = 60,
                 .top = 60,
                 .width = 200,
                 .height = 100,
                 .font = {},
                 .icon = {}})
    {
        OnKeyDown = [this](const TKey& k) { codes.push_back(k.key); };
        Layer::RunCreate(this);
    }
    std::vector<int> codes;
};

// A design-time chain keeps the control's own type from the first setting to
// the last, and the getters stay in reach beside the chain setters of the
// same names.
static_assert(
    std::is_same_v<
        decltype(std::declval<TMaskEdit&>().Hidden()->Font(TFont{})->MaxLength(1)->Tab(0)->PasswordChar(U'*')->Color(
            clWhite)),
        TMaskEdit*>);
static_assert(std::is_same_v<decltype(std::declval<const TMaskEdit&>().Font()), const TFont&>);
static_assert(std::is_same_v<decltype(std::declval<const TEdit&>().Color()), TColor>);
static_assert(std::is_same_v<decltype(std::declval<const TMemo&>().Font()), const TFont&>);

}  // namespace

// ---------------------------------------------------------------- timers

TEST(Timers, ArmPhaseRearmAndFloor)
{
    struct Case {
        const char* name;
        int interval;
        std::function<Script(Stage&, Probe&)> scene;
        Ticks expected;
    };
    const Case cases[] = {
        {"armed from zero when switched on",
         70,
         [](Stage& s, Probe& p) -> Script {
             co_await s.After(100);
             p.Timer1->SetEnabled(true);
             co_await s.After(220);
         },
         {170, 240, 310}},
        {"switched on while on keeps its phase",
         100,
         [](Stage& s, Probe& p) -> Script {
             p.Timer1->SetEnabled(true);
             co_await s.After(150);
             p.Timer1->SetEnabled(true);
             co_await s.After(160);
         },
         {100, 200, 300}},
        {"off and on again re-arms from zero",
         100,
         [](Stage& s, Probe& p) -> Script {
             p.Timer1->SetEnabled(true);
             co_await s.After(150);
             p.Timer1->SetEnabled(false);
             p.Timer1->SetEnabled(true);
             co_await s.After(160);
         },
         {100, 250}},
        {"switched off, no further ticks",
         100,
         [](Stage& s, Probe& p) -> Script {
             p.Timer1->SetEnabled(true);
             co_await s.After(250);
             p.Timer1->SetEnabled(false);
             co_await s.After(500);
         },
         {100, 200}},
        {"1 ms ticks once a frame",
         1,
         [](Stage& s, Probe& p) -> Script {
             p.Timer1->SetEnabled(true);
             co_await s.After(50);
         },
         {16, 32, 48}},
        {"late ticks merge into one, phase kept",
         100,
         [](Stage& s, Probe& p) -> Script {
             p.onTick = [&s, &p] {
                 if (p.ticks.size() == 1)
                     s.Spend(350);  // a slow handler at 100 ends at 450
             };
             p.Timer1->SetEnabled(true);
             co_await s.After(650);
         },
         {100, 450, 500, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto* p = new Probe;
        p->Timer1->SetInterval(c.interval);
        s.Run([&]() -> Script { return c.scene(s, *p); });
        EXPECT_EQ(p->ticks, c.expected);
    }
}

TEST(Timers, NoDriftOverTenThousandTicks)
{
    Stage s;
    auto* p = new Probe;
    p->Timer1->SetInterval(70);
    s.Run([&]() -> Script {
        p->Timer1->SetEnabled(true);
        co_await s.After(700'000);
    });
    ASSERT_EQ(p->ticks.size(), 10'000u);
    EXPECT_EQ(p->ticks.front(), 70);
    EXPECT_EQ(p->ticks.back(), 700'000);
}

TEST(Timers, HandlerWaitingInAModalShowIsEnteredAgainByItsOwnTicks)
{
    Stage s;
    auto* p = new Probe;
    auto* dialog = new Probe(400, "dialog");
    std::vector<std::string> order;
    int depth = 0;
    p->onTick = [&] {
        ++depth;
        order.push_back("tick " + std::to_string(p->ticks.size()) + " depth " + std::to_string(depth));
        if (p->ticks.size() == 1)
            dialog->ShowModal();
        if (p->ticks.size() == 3)
            dialog->Close();
        --depth;
        order.push_back("end " + std::to_string(p->ticks.size()));
    };
    s.Run([&]() -> Script {
        p->Timer1->SetEnabled(true);
        co_await s.After(100);
        EXPECT_EQ(s.TopModal(), dialog);
        co_await s.After(250);
        p->Timer1->SetEnabled(false);
    });
    const std::vector<std::string> expected = {"tick 1 depth 1", "tick 2 depth 2", "end 2",
                                               "tick 3 depth 2", "end 3",          "end 3"};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(s.Shown(dialog));
}

// Loops that Qt runs inside a handler: a menu, a modal wait of its own (a
// drag runs one on a real display only: tests/e2e). The timers tick in them
// as in the program's own loops, and the script goes on inside them; a tick
// that opens a modal window from there is entered again by its own later
// ticks. A watchdog on the real clock ends each loop after 5 s, so a clock
// that stops in there fails the checks instead of hanging the test.
struct ForeignCase {
    const char* name;
    bool menu;         // else a bare event loop
    bool modalInside;  // a tick opens a modal window from inside the loop (a menu closes when it comes up)
};
const ForeignCase kForeignLoops[] = {
    {"a menu", true, false},
    {"a modal wait of Qt's", false, true},
};

// A step that runs any code as the input of the script (a Step built inside
// a co_await expression is destroyed twice by GCC 12).
Step Action(Stage& s, std::function<void()> action)
{
    return Step{&s, std::move(action)};
}

TEST(Timers, TickInLoopsThatQtRunsInsideAHandler)
{
    for (const ForeignCase& c : kForeignLoops) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto* p = new Probe;
        auto* dialog = new Probe(400, "dialog");
        bool inside = false, watchdog = false;
        QPointer<QMenu> menu;
        QPointer<QEventLoop> wait;
        auto end = [&] {
            if (menu)
                menu->close();
            if (wait)
                wait->quit();
        };
        auto runForeignLoop = [&] {
            inside = true;
            QTimer dog;
            dog.setSingleShot(true);
            QObject::connect(&dog, &QTimer::timeout, [&] {
                watchdog = true;
                end();
            });
            dog.start(5000);
            if (c.menu) {
                QMenu m;
                menu = &m;
                m.addAction(QStringLiteral("item"));
                m.exec(p->Window()->mapToGlobal(QPoint(150, 100)));
            } else {
                QEventLoop loop;
                wait = &loop;
                loop.exec();
            }
            inside = false;
        };
        std::size_t ticksWhenModalReturned = 0;
        p->onTick = [&] {
            if (c.modalInside && p->ticks.size() == 3) {
                dialog->ShowModal();
                ticksWhenModalReturned = p->ticks.size();
            }
        };
        s.Run([&]() -> Script {
            p->Show();
            p->Timer1->SetEnabled(true);
            co_await s.After(50);
            co_await Action(s, runForeignLoop);  // the script goes on inside it
            EXPECT_TRUE(inside);
            co_await s.After(300);
            EXPECT_EQ(p->ticks, (Ticks{100, 200, 300}));
            if (c.modalInside) {
                EXPECT_EQ(s.TopModal(), dialog);
                co_await s.After(200);
                dialog->Close();
                co_await s.After(10);
                EXPECT_EQ(ticksWhenModalReturned, 5u);  // ticks 4 and 5 came while tick 3 waited
                EXPECT_EQ(s.TopModal(), nullptr);
            }
            EXPECT_TRUE(inside);
            co_await Action(s, end);
            co_await s.After(1000);
            EXPECT_FALSE(inside);
            EXPECT_EQ(p->ticks.size(), static_cast<std::size_t>(s.Now() / 100));  // on their grid throughout
            p->Timer1->SetEnabled(false);
        });
        EXPECT_FALSE(watchdog);
        EXPECT_FALSE(inside);
    }
}

TEST(StepCounter, FirstTickResumeAndIdleTickOfASecondRun)
{
    app::StepCounter c{11, "probe"};
    EXPECT_EQ(c.next(), 1);  // the first tick after start performs step 1
    for (int i = 2; i <= 5; ++i)
        c.next();
    EXPECT_EQ(c.next(), 6);  // a paused sequence resumes at the next value
    for (int i = 7; i <= 10; ++i)
        c.next();
    EXPECT_EQ(c.next(), 0);  // a second run starts with the idle tick at 0
    EXPECT_EQ(c.next(), 1);
}

// The registry shows each counter as it stands, for as long as it exists: a
// window set's counters are gone with it, so a later window set's counters
// of the same names are the ones found.
TEST(StepCounter, RegistryShowsTheCountersThatExist)
{
    const app::StepCounter* first = nullptr;
    {
        Stage s;
        first = app::FindStepCounter("Form1.cancelBlink");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->modulus(), 11);
        app::StepCounter probe{7, "probe"};
        probe.next();
        probe.next();
        EXPECT_EQ(app::FindStepCounter("probe"), &probe);
        EXPECT_EQ(app::FindStepCounter("probe")->value(), 2);
    }
    EXPECT_EQ(app::FindStepCounter("probe"), nullptr);
    EXPECT_EQ(app::FindStepCounter("Form1.cancelBlink"), nullptr);
    Stage again;
    const app::StepCounter* second = app::FindStepCounter("Form1.cancelBlink");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::count(app::StepCounters().begin(), app::StepCounters().end(), second), 1);
    EXPECT_EQ(second->value(), 0);
}

TEST(StepCounter, BlinkStepsShowAtOddHideAtEven)
{
    Stage s;
    auto* p = new Probe;
    app::StepCounter c{11, "probe"};
    std::string seen;
    for (int i = 0; i < 11; ++i) {
        const int step = app::BlinkStep(c, p->Upper);
        seen += std::to_string(step) + (p->Upper->Visible() ? "+" : "-") + " ";
    }
    EXPECT_EQ(seen, "1+ 2- 3+ 4- 5+ 6- 7+ 8- 9+ 10+ 0+ ");
}

// ---------------------------------------------------------------- the stage's scripts

// A part awaited inside a modal run goes on inside it and hands back to the
// script that awaited it; a wait into the past is an error of the script,
// raised through the parts that awaited it, and the virtual clock never goes
// back.
TEST(Scripts, PartsRunInsideModalRunsAndAWaitIntoThePastFails)
{
    Stage s;
    auto* p = new Probe;
    auto* dialog = new Probe(400, "dialog");
    std::vector<std::string> order;
    auto inner = [&](std::int64_t wait) -> Script {
        order.push_back("inner, modal " + std::to_string(Application->ModalStack().size()));
        co_await s.After(wait);
        order.push_back("inner at " + std::to_string(s.Now()));
    };
    auto outer = [&]() -> Script {
        co_await inner(100);
        order.push_back("outer at " + std::to_string(s.Now()));
        co_await inner(-1);
        order.push_back("outer after the past");
    };
    p->onTick = [&] {
        p->Timer1->SetEnabled(false);
        dialog->ShowModal();
    };
    EXPECT_THROW(s.Run([&]() -> Script {
        p->Show();
        p->Timer1->SetEnabled(true);
        co_await s.After(150);
        co_await outer();
        order.push_back("script goes on");
    }),
                 std::invalid_argument);
    EXPECT_EQ(order, (std::vector<std::string>{"inner, modal 1", "inner at 250", "outer at 250", "inner, modal 1"}));
    EXPECT_EQ(s.Now(), 250);
}

// ---------------------------------------------------------------- show, modal, close, end

TEST(Windows, ShowingAVisibleWindowRunsNoShowHandler)
{
    Stage s;
    auto* p = new Probe;
    s.Run([&]() -> Script {
        p->Show();
        co_await s.After(10);
        p->Show();
        p->Close();
        p->Close();  // closing a hidden window still runs its close handler
        co_await s.After(10);
        EXPECT_FALSE(s.Shown(p));
    });
    const std::vector<std::string> expected = {"show", "close", "close"};
    EXPECT_EQ(p->log, expected);
}

TEST(Windows, RefusedShowModalOpensTheErrorBoxAndTheProgramGoesOn)
{
    Stage s;
    auto* p = new Probe;
    auto* other = new Probe(400, "other");
    bool restOfHandlerRan = false;
    p->onTick = [&] {
        if (p->ticks.size() == 1) {
            other->ShowModal();  // refused: it is visible
            restOfHandlerRan = true;
        }
    };
    s.Run([&]() -> Script {
        other->Show();
        p->Timer1->SetEnabled(true);
        co_await s.After(100);
        EXPECT_EQ(s.Errors().size(), 1u);
        EXPECT_NE(Application->ErrorBox(), nullptr);
        if (Application->ErrorBox()) {
            EXPECT_EQ(Application->ErrorBox()->Caption(), "MORVANE");
        }
        EXPECT_FALSE(Form1->Enabled());  // the box is modal
        co_await s.After(300);           // timers go on ticking meanwhile
        EXPECT_EQ(p->ticks.size(), 4u);
        co_await s.DismissError();
        co_await s.After(10);
        EXPECT_EQ(Application->ErrorBox(), nullptr);
        EXPECT_TRUE(Form1->Enabled());
        p->Timer1->SetEnabled(false);
    });
    EXPECT_FALSE(restOfHandlerRan);
    EXPECT_FALSE(s.Ended());
}

TEST(Windows, ModalRunDisablesTheVisibleWindowsOnly)
{
    Stage s;
    auto* before = new Probe(40, "before");
    auto* dialog = new Probe(400, "dialog");
    auto* later = new Probe(700, "later");
    bool returned = false;
    s.Run([&]() -> Script {
        before->Show();
        before->onTick = [&] {
            dialog->ShowModal();
            returned = true;
        };
        before->Timer1->SetEnabled(true);
        co_await s.After(100);
        before->Timer1->SetEnabled(false);
        EXPECT_EQ(s.TopModal(), dialog);
        later->Show();
        co_await s.Click(before->Upper);  // disabled: takes no input
        co_await s.Click(later->Upper);   // shown during the modal run: usable
        EXPECT_TRUE(before->log == std::vector<std::string>{"show"});
        EXPECT_EQ(later->log.back(), "up 9,8");
        EXPECT_TRUE(s.Shown(before));  // still on screen, looks unchanged
        dialog->Close();
        EXPECT_TRUE(s.Shown(dialog));  // stays until the loop gets control back
        EXPECT_FALSE(returned);
        co_await s.After(10);
        EXPECT_FALSE(s.Shown(dialog));
        EXPECT_TRUE(returned);
        EXPECT_TRUE(before->Enabled());
        EXPECT_EQ(dialog->log.back(), "close");
    });
}

TEST(Windows, ClosingTheMainWindowUnwindsEveryModalLoop)
{
    Stage s;
    auto* outer = new Probe(40, "outer");
    auto* inner = new Probe(400, "inner");
    std::vector<std::string> after;
    s.Run([&]() -> Script {
        outer->onTick = [&] {
            outer->Timer1->SetEnabled(false);
            outer->ShowModal();
            after.push_back("outer returned");
        };
        inner->onTick = [&] {
            inner->Timer1->SetEnabled(false);
            inner->ShowModal();
            after.push_back("inner returned");
        };
        outer->Timer1->SetEnabled(true);
        co_await s.After(100);
        inner->Timer1->SetEnabled(true);
        co_await s.After(100);
        EXPECT_EQ(Application->ModalStack().size(), 2u);
        Form1->Close();
        co_await s.After(10);
        EXPECT_TRUE(s.Ended());
    });
    EXPECT_TRUE(s.Ended());
    const std::vector<std::string> expected = {"inner returned", "outer returned"};
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(s.Shown(outer));
    EXPECT_FALSE(s.Shown(inner));
    // No close handler ran for the windows that the end hid.
    EXPECT_TRUE(outer->log == std::vector<std::string>{"show"});
    EXPECT_TRUE(inner->log == std::vector<std::string>{"show"});
}

TEST(Windows, DesktopCloseOfTheMainWindowEndsTheProgram)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(50);
        co_await s.DesktopClose(Form1);
    });
    EXPECT_TRUE(s.Ended());
    EXPECT_EQ(s.EndedAt(), 50);
}

TEST(Windows, CloseBoxClosesOnlyWindowsThatHaveOne)
{
    Stage s;
    auto* p = new Probe;
    s.Run([&]() -> Script {
        p->Show();
        co_await s.CloseBox(p);
        EXPECT_FALSE(s.Shown(p));
        co_await s.CloseBox(Form1);  // the login window has no border icons
        EXPECT_FALSE(s.Ended());
    });
    EXPECT_EQ(p->log.back(), "close");
}

// ---------------------------------------------------------------- mouse

TEST(Mouse, CaptureSurvivesTheHideAndTheClickComesBeforeTheUp)
{
    struct Case {
        const char* name;
        std::function<Script(Stage&, Probe&)> gesture;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"click", [](Stage& s, Probe& p) -> Script { co_await s.Click(p.Upper); }, {"show", "down", "click", "up 9,8"}},
        {"released outside: no click, but the up",
         [](Stage& s, Probe& p) -> Script {
             co_await s.Press(p.Upper);
             co_await s.ReleaseAt(&p, 200, 150);
         },
         {"show", "down", "up 190,140"}},
        {"right button: down and up, no click",
         [](Stage& s, Probe& p) -> Script { co_await s.Click(p.Upper, TMouseButton::mbRight); },
         {"show", "down", "up 9,8"}},
        {"double click: two downs and ups, one click",
         [](Stage& s, Probe& p) -> Script { co_await s.DoubleClick(p.Upper); },
         {"show", "down", "click", "up 9,8", "down double", "up 9,8"}},
        {"hidden control passes the press to the one below",
         [](Stage& s, Probe& p) -> Script {
             p.Upper->Hide();
             co_await s.Press(p.Upper);
             co_await s.ReleaseAt(&p, 200, 150);
         },
         {"show", "lower down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto* p = new Probe;
        p->Show();
        s.Run([&]() -> Script { return c.gesture(s, *p); });
        EXPECT_EQ(p->log, c.expected);
    }
}

// ---------------------------------------------------------------- keys, fields, focus, labels

TEST(Keys, HeldKeyRepeatsItsDownAndReleasesOnce)
{
    Stage s;
    auto* p = new Probe;
    s.Run([&]() -> Script {
        p->Show();
        co_await s.KeyDown(p->Edit1, VK_RETURN);
        co_await s.KeyDown(p->Edit1, VK_RETURN, 0, true);
        co_await s.KeyDown(p->Edit1, VK_RETURN, 0, true);
        co_await s.KeyUp(p->Edit1, VK_RETURN);
    });
    const std::vector<std::string> expected = {"show", "keydown 13", "keydown 13", "keydown 13", "keyup 13"};
    EXPECT_EQ(p->log, expected);
}

// Every key the layer knows can be sent by the stage, and reaches the window
// with its own code: the editing keys as well as letters, digits and F-keys.
// The keys the desktop sends, each as Qt names it, reach the window with the
// classic virtual-key number written out here (not read back from the
// layer's own table): a key paired with the wrong code in the table fails.
TEST(Keys, EachKeyReachesTheWindowWithItsVirtualKeyNumber)
{
    struct Sent {
        int qtKey;
        const char* text;
        int code;
    };
    const std::vector<Sent> keys = {
        {Qt::Key_Return, "\r", 13},   {Qt::Key_Enter, "\r", 13},
        {Qt::Key_Tab, "\t", 9},       {Qt::Key_Backtab, "", 9},
        {Qt::Key_Backspace, "\b", 8}, {Qt::Key_Escape, "\x1b", 27},
        {Qt::Key_Space, " ", 32},     {Qt::Key_Shift, "", 16},
        {Qt::Key_Control, "", 17},    {Qt::Key_Alt, "", 18},
        {Qt::Key_PageUp, "", 33},     {Qt::Key_PageDown, "", 34},
        {Qt::Key_End, "", 35},        {Qt::Key_Home, "", 36},
        {Qt::Key_Left, "", 37},       {Qt::Key_Up, "", 38},
        {Qt::Key_Right, "", 39},      {Qt::Key_Down, "", 40},
        {Qt::Key_Insert, "", 45},     {Qt::Key_Delete, "", 46},
        {Qt::Key_0, "0", 48},         {Qt::Key_9, "9", 57},
        {Qt::Key_A, "a", 65},         {Qt::Key_M, "m", 77},
        {Qt::Key_Z, "z", 90},         {Qt::Key_F1, "", 112},
        {Qt::Key_F12, "", 123},       {Qt::Key_F24, "", 135},
        {Qt::Key_Print, "", 0},       {Qt::Key_Menu, "", 0},  // no virtual-key code of their own
    };
    Stage s;
    auto* w = new KeyLog;
    s.Run([&]() -> Script {
        w->Show();
        co_await s.After(10);
        QWindow* window = w->Window()->windowHandle();
        for (const Sent& k : keys)
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                window, QEvent::KeyPress, k.qtKey, Qt::NoModifier, QString::fromLatin1(k.text));
    });
    ASSERT_EQ(w->codes.size(), keys.size()) << "keys sent, and keys the window saw";
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(w->codes[i], keys[i].code) << "Qt key 0x" << std::hex << keys[i].qtKey << std::dec;
}

TEST(Fields, ChangeRunsOnRealChangesAndTheLimitRefusesMore)
{
    Stage s;
    auto* p = new Probe;
    s.Run([&]() -> Script {
        p->Show();
        p->log.clear();
        p->Edit1->SetText("ab");
        p->Edit1->SetText("ab");  // the same text: no change
        co_await s.Type(p->Edit1, "cdefg");
        EXPECT_EQ(p->Edit1->Text(), "abcde");  // a limit of 5 characters
        p->Edit1->SetText("");
    });
    std::vector<std::string> changes;
    for (const auto& l : p->log)
        if (l.rfind("change", 0) == 0)
            changes.push_back(l);
    const std::vector<std::string> expected = {"change ab", "change abc", "change abcd", "change abcde", "change "};
    EXPECT_EQ(changes, expected);
}

TEST(Focus, FirstInTabOrderThenRestoredAfterAModalRun)
{
    Stage s;
    auto* p = new Probe;
    auto* dialog = new Probe(400, "dialog");
    s.Run([&]() -> Script {
        p->Show();
        co_await s.After(10);
        EXPECT_EQ(s.FocusedControl(), p->Edit2);  // tab order 0
        co_await s.Key(p->Edit2, VK_TAB);
        EXPECT_EQ(s.FocusedControl(), p->Edit1);
        p->onTick = [&] {
            p->Timer1->SetEnabled(false);
            dialog->ShowModal();
        };
        p->Timer1->SetEnabled(true);
        co_await s.After(100);
        EXPECT_EQ(s.FocusedControl(), dialog->Edit2);
        dialog->Close();
        co_await s.After(10);
        EXPECT_EQ(s.FocusedControl(), p->Edit1);
    });
}

TEST(Labels, AmpersandMarksTheAcceleratorAndTheLabelFitsItsText)
{
    Stage s;
    auto* p = new Probe;
    auto* plain = p->Add<TLabel>(10, 80, "ab", p->Caption->Font());
    EXPECT_EQ(p->Caption->Width(), plain->Width());
    EXPECT_EQ(p->Caption->Height(), 22);  // a 19-pixel Times New Roman line
    plain->SetCaption("a&&b");
    EXPECT_GT(plain->Width(), p->Caption->Width());
}

TEST(Fields, TheLimitCountsCharactersAndCutsAPasteToWhatFits)
{
    struct Case {
        const char* name;
        bool paste;
        std::string input, expected;
    };
    const Case cases[] = {
        {"typed emoji count one each", false, "😀😀😀😀😀😀", "😀😀😀😀😀"},
        {"typed combining marks count as characters", false, "e\u0301e\u0301e\u0301", "e\u0301e\u0301e"},
        {"a long paste is cut", true, std::string(10'000, 'x'), "xxxxx"},
        {"a paste of right-to-left text", true, "שלום עולם", "שלום "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto* p = new Probe;
        s.Run([&]() -> Script {
            p->Show();
            if (c.paste)
                co_await s.Paste(p->Edit1, c.input);
            else
                co_await s.Type(p->Edit1, c.input);
        });
        EXPECT_EQ(p->Edit1->Text(), c.expected);
    }
}

TEST(Focus, APressAnywhereInAnotherWindowActivatesIt)
{
    Stage s;
    auto* first = new Probe(40, "first");
    auto* second = new Probe(400, "second");
    s.Run([&]() -> Script {
        first->Show();
        second->Show();
        co_await s.Click(first->Upper);  // a picture
        EXPECT_TRUE(first->Active());
        EXPECT_EQ(second->deactivations, 1);
        co_await s.Click(second->Edit1);  // a field
        EXPECT_TRUE(second->Active());
        EXPECT_EQ(first->deactivations, 2);  // once when the second window opened
        co_await s.ClickCaption(first);      // the caption bar
        EXPECT_TRUE(first->Active());
    });
}

// The analyzer's minimise box hands the activation to the window under it,
// the login window, as a desktop does: its caption bar active and the focus
// back in its ID field, where typing goes on. With no window manager nothing
// else would pick a window.
TEST(Focus, AMinimisedWindowHandsTheActivationToTheWindowUnderIt)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(20);
        Form9->Show();
        co_await s.After(20);
        EXPECT_TRUE(Form9->Active());
        co_await s.MinimiseBox(Form9);
        co_await s.After(20);
        EXPECT_FALSE(Form9->Active());
        EXPECT_TRUE(Form1->Active()) << "no window took the activation";
        EXPECT_EQ(s.FocusedControl(), Form1->Edit1);
        const QImage frame = s.Snapshot(Form1);
        EXPECT_EQ(frame.pixel(Form1->FrameLeft(), Form1->FrameLeft() + 8) & 0xFFFFFF, 0x000080u)
            << "the login window's caption bar is not active";
    });
}

// The window manager reports the window it made active some milliseconds
// after the program asked for one, and picks one of its own when a window
// goes away. The program's own last choice stands against such reports; a
// press in a window that a modal run disabled goes to the modal window.
TEST(Focus, TheProgramsOwnChoiceStandsAgainstTheDesktopsLateReports)
{
    Stage s;
    auto* before = new Probe(40, "before");
    auto* dialog = new Probe(400, "dialog");
    auto* later = new Probe(700, "later");
    s.Run([&]() -> Script {
        before->Show();
        before->onTick = [&] { dialog->ShowModal(); };
        before->Timer1->SetEnabled(true);
        co_await s.After(100);
        before->Timer1->SetEnabled(false);
        later->Show();                     // a window shown during the modal run
        Layer::PlatformActivated(later);   // the desktop's answer
        Layer::PlatformActivated(before);  // then its own pick: the disabled window
        co_await s.After(10);
        EXPECT_TRUE(later->Active());
        Layer::PlatformActivated(dialog);  // a report older than the show
        co_await s.After(10);
        EXPECT_TRUE(later->Active());
        co_await s.PressAt(before, 150, 150);  // a press in the disabled window
        co_await s.ReleaseAt(before, 150, 150);
        EXPECT_TRUE(dialog->Active());
        QThread::msleep(Layer::kOwnChoiceMs + 100);
        Layer::PlatformActivated(later);  // the user's own switch, a while later
        co_await s.After(10);
        EXPECT_TRUE(later->Active());
        dialog->Close();
        co_await s.After(10);
    });
}

// A window manager that raises the pressed window and restacks only for an
// activation (i3) would leave the windows that lay over the disabled one
// under it: each is asked for again, back to front, the modal window last
// and the only one marked active, and a window that lay under the pressed
// one stays there.
TEST(Focus, APressInADisabledWindowBringsBackTheWindowsThatLayOverIt)
{
    Stage s;
    auto* main = new Probe(40, "main");
    auto* under = new Probe(100, "under");
    auto* dialog = new Probe(400, "dialog");
    auto* beside = new Probe(700, "beside");
    std::vector<std::string> asked;
    QObject watch;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watch, [&](QWindow* w) {
        if (w)
            asked.push_back(w->title().toStdString());
    });
    s.Run([&]() -> Script {
        under->Show();
        main->Show();
        main->onTick = [&] { dialog->ShowModal(); };
        main->Timer1->SetEnabled(true);
        co_await s.After(100);
        main->Timer1->SetEnabled(false);
        beside->Show();                        // shown by the modal window, over it
        co_await s.PressAt(dialog, 150, 150);  // the modal window in front again
        co_await s.ReleaseAt(dialog, 150, 150);
        co_await s.After(10);
        asked.clear();
        const int deactivations = beside->deactivations;
        co_await s.PressAt(main, 150, 150);
        co_await s.ReleaseAt(main, 150, 150);
        co_await s.After(10);
        asked.resize(std::max<std::size_t>(asked.size(), 2));
        EXPECT_EQ(asked[0], "beside");
        EXPECT_EQ(asked.back(), "dialog");
        EXPECT_TRUE(std::find(asked.begin(), asked.end(), "under") == asked.end());
        EXPECT_TRUE(dialog->Active());
        EXPECT_EQ(beside->deactivations, deactivations);  // never marked active on the way
        dialog->Close();
        co_await s.After(10);
    });
}

TEST(Mouse, ARightClickOnAScrollBarOpensNoMenuAndTimersTickOn)
{
    Stage s;
    auto* p = new Probe;
    auto* memo = p->Add<TMemo>(150, 10, 120, 60, std::vector<std::string>(30, "line"))->Scroll(TMemo::ssVertical);
    s.Run([&]() -> Script {
        p->Show();
        p->Timer1->SetEnabled(true);
        co_await s.Press(memo, TMouseButton::mbRight, memo->Width() - 6, 30);
        co_await s.Release(memo, TMouseButton::mbRight, memo->Width() - 6, 30);
        co_await s.Click(p->Edit1, TMouseButton::mbRight);
        co_await s.After(300);
        p->Timer1->SetEnabled(false);
    });
    EXPECT_EQ(p->ticks.size(), 3u);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Selected text in a read-only memo is not dragged out (a drag runs a loop
// of Qt's and ends nowhere in the program): a press inside the selection
// starts a new selection there, which the move extends.
TEST(Mouse, APressOnSelectedTextInAMemoSelectsAfreshInsteadOfDragging)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        auto* memo = static_cast<QTextEdit*>(Form11->Memo1->Widget());
        QTextCursor word(memo->document());
        word.setPosition(0);
        word.setPosition(7, QTextCursor::KeepAnchor);
        memo->setTextCursor(word);
        EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("Federak"));
        co_await s.PressAt(Form11, 8 + 20, 8 + 9);  // inside "Federak"
        co_await s.MoveTo(Form11, 8 + 120, 8 + 12);
        co_await s.MoveTo(Form11, 8 + 200, 8 + 12);
        co_await s.ReleaseAt(Form11, 8 + 200, 8 + 12);
        const QString selected = memo->textCursor().selectedText();
        EXPECT_NE(selected.toStdString(), "Federak");
        EXPECT_TRUE(selected.contains(QStringLiteral("k Bureau of")))
            << selected.toStdString();  // from the press to the release
    });
}

// Each field stops at its limit or takes any amount, typed or pasted; a
// toolkit's default limit of 32 767 must not show through.
TEST(Fields, LimitedFieldsStopAtTheirLimitAndTheOthersTakeAnyLength)
{
    const std::string pasted(100'000, 'x');
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.name);
        Stage s;
        TWinControl* field = c.field();
        s.Run([&]() -> Script {
            c.form()->Show();
            Application->Guard([&] {
                if (auto* e = dynamic_cast<TCustomEdit*>(field))
                    e->SetText("");
                else if (auto* combo = dynamic_cast<TComboBox*>(field))
                    combo->SetText("");
            });
            co_await s.Paste(field, pasted);
            co_await s.Type(field, "abc");
        });
        const std::size_t expected = c.limit ? c.limit : pasted.size() + 3;
        EXPECT_EQ(FieldText(field).size(), expected);
    }
}
