// The password analyzer on the stage: the prankster switches it on in the
// control panel, presses "process", and twenty seconds later the login window
// lets them in without a key being typed.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit2.h"
#include "windows/unit4.h"
#include "windows/unit9.h"

namespace {

bool Succeeded()
{
    return Form9->Image2->Visible();
}

// The analyzer's own display: idle (title line) or running ("Processing....");
// neither shows "SUCCEEDED!" or the seconds gauge.
void ExpectDisplay(bool running)
{
    EXPECT_EQ(Form9->Label1->Visible(), !running) << "title line";
    EXPECT_EQ(Form9->Image1->Visible(), running) << "Processing....";
    EXPECT_EQ(Form9->Bar1->Visible(), running) << "bar";
    EXPECT_EQ(Form9->Button1->Caption(), running ? "stop" : "process");
    EXPECT_TRUE(Form9->Button1->Visible());
    EXPECT_FALSE(Form9->Image2->Visible()) << "SUCCEEDED!";
    EXPECT_FALSE(Form9->Gauge1->Visible()) << "seconds gauge";
}

}  // namespace

// For the FBI and for the Pentagon: the bar sweeps, "SUCCEEDED!" comes at the
// twentieth second and blinks, the banner's granted sequence starts with the
// prompt gone, puts the analyzer away at its first step and opens the agency's
// window as a typed login would. Brought up again afterwards, the analyzer is
// idle, with its button back.
TEST(PasswordAnalyzer, SucceedsAtTheTwentiethSecondForTheBannerShown)
{
    struct Case {
        const std::string* server;
        ui::TTimer* TForm1::*granted;
        ui::TTimer* TForm1::*other;
        std::int64_t interval;
        ui::TForm* (*agency)();
    };
    const Case cases[] = {
        {&TForm2::kFbi, &TForm1::Timer2, &TForm1::Timer4, 1100, [] { return static_cast<ui::TForm*>(Form4); }},
        {&TForm2::kPentagon, &TForm1::Timer4, &TForm1::Timer2, 1000, [] { return static_cast<ui::TForm*>(Form10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.server);
        Stage s;
        s.Run([&]() -> Script {
            co_await BringUpAnalyzer(s, *c.server);
            EXPECT_TRUE(s.Shown(Form9));
            EXPECT_EQ(s.TopModal(), nullptr);
            ExpectDisplay(false);

            co_await s.Click(Form9->Button1);
            const std::int64_t t0 = s.Now();
            ExpectDisplay(true);
            // 10, 18, ..., 98 and over again: the full bar is never shown.
            for (int k = 1; k <= 24; ++k) {
                co_await s.After(40);
                EXPECT_EQ(Form9->Bar1->Position(), 10 + 8 * (k % 12)) << "after tick " << k;
            }

            co_await s.Until(t0 + 19999);
            EXPECT_FALSE(Succeeded());
            EXPECT_TRUE(Form1->Image16->Visible());
            EXPECT_FALSE((Form1->*c.granted)->Enabled());
            co_await s.After(1);
            EXPECT_TRUE(Succeeded());
            EXPECT_FALSE(Form9->Image1->Visible());
            EXPECT_FALSE(Form9->Bar1->Visible());
            EXPECT_FALSE(Form9->Button1->Visible());
            EXPECT_FALSE(Form1->Image16->Visible());
            EXPECT_TRUE((Form1->*c.granted)->Enabled());
            EXPECT_FALSE((Form1->*c.other)->Enabled());
            EXPECT_FALSE(Form9->Timer1->Enabled());
            EXPECT_FALSE(Form9->Timer2->Enabled());
            EXPECT_TRUE(s.sounds.empty());

            // Off at 1, 3, 5 and 7 tenths of a second, then it stays.
            for (int k = 1; k <= 9; ++k) {
                co_await s.After(100);
                EXPECT_EQ(Succeeded(), k % 2 == 0 || k == 9) << "blink tick " << k;
            }
            EXPECT_FALSE(Form9->Timer3->Enabled());

            co_await s.Until(t0 + 20000 + c.interval - 1);
            EXPECT_TRUE(s.Shown(Form9));
            co_await s.After(1);
            EXPECT_FALSE(s.Shown(Form9));
            EXPECT_EQ(Form9->Button1->Caption(), "process");
            EXPECT_EQ(Form9->Gauge1->Progress(), 0);

            co_await s.Until(t0 + 20000 + 9 * c.interval - 1);
            EXPECT_EQ(s.TopModal(), nullptr);
            co_await s.After(1);
            EXPECT_EQ(s.TopModal(), c.agency());
            EXPECT_TRUE(s.Errors().empty());

            c.agency()->Close();
            co_await s.After(100);
            co_await BringUpAnalyzer(s, *c.server);
            EXPECT_TRUE(s.Shown(Form9));
            ExpectDisplay(false);
        });
    }
}

// With the Japanese agency the count runs past 20 to 100 and stays there, and
// picking the FBI afterwards is too late. "stop" puts the analyzer away and
// its release starts nothing; shown again and started afresh, it succeeds.
TEST(PasswordAnalyzer, NeverSucceedsForTheJapaneseAgencyUntilStoppedAndStartedAgain)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await BringUpAnalyzer(s, TForm2::kKoan);
        co_await s.Click(Form9->Button1);
        const std::int64_t t0 = s.Now();

        co_await s.After(20500);
        EXPECT_EQ(Form9->Gauge1->Progress(), 20);
        EXPECT_FALSE(Succeeded());
        EXPECT_TRUE(Form1->Image16->Visible());
        co_await BringUpAnalyzer(s, TForm2::kFbi);  // the analyzer is only brought to the front
        EXPECT_TRUE(Form1->Image1->Visible());
        ExpectDisplay(true);

        co_await s.Until(t0 + 100500);
        EXPECT_EQ(Form9->Gauge1->Progress(), 100);
        co_await s.After(30000);
        EXPECT_EQ(Form9->Gauge1->Progress(), 100);
        EXPECT_TRUE(Form9->Timer1->Enabled());
        EXPECT_TRUE(Form9->Timer2->Enabled());
        EXPECT_FALSE(Succeeded());
        EXPECT_FALSE(Form1->Timer2->Enabled());
        ExpectDisplay(true);

        // "stop": the mouse-down ends the run and closes the analyzer; the
        // release of the same press, wherever it lands (here on the login
        // window behind), must not reach the hidden button.
        co_await s.Press(Form9->Button1);
        EXPECT_FALSE(s.Shown(Form9));
        EXPECT_FALSE(Form9->Timer1->Enabled());
        EXPECT_FALSE(Form9->Timer2->Enabled());
        EXPECT_EQ(Form9->Gauge1->Progress(), 0);
        EXPECT_EQ(Form9->Bar1->Position(), 10);
        co_await s.ReleaseAt(Form1, 700, 150);
        EXPECT_FALSE(Form9->Timer1->Enabled());
        EXPECT_FALSE(Form9->Timer2->Enabled());
        EXPECT_EQ(Form9->Button1->Caption(), "process");
        co_await s.After(25000);
        EXPECT_FALSE(Form1->Timer2->Enabled());
        EXPECT_FALSE(Succeeded());

        co_await BringUpAnalyzer(s, TForm2::kFbi);
        ExpectDisplay(false);
        co_await s.Click(Form9->Button1);
        co_await s.After(19999);
        EXPECT_FALSE(Succeeded());
        co_await s.After(1);
        EXPECT_TRUE(Succeeded());
        EXPECT_TRUE(Form1->Timer2->Enabled());
    });
}

// A close that is not "stop" hides the analyzer but the run goes on unseen,
// and every close starts the twenty seconds again: the close box, or each
// keystroke in the login window's fields. Shown again meanwhile, the analyzer
// shows "process"; a press brings back the running display without
// restarting the count.
TEST(PasswordAnalyzer, EveryCloseRestartsTheTwentySecondsOfARunThatGoesOnUnseen)
{
    enum class Closer { CloseBox, IdField, PasswordField };
    for (Closer closer : {Closer::CloseBox, Closer::IdField, Closer::PasswordField}) {
        SCOPED_TRACE("closed by " + std::to_string(static_cast<int>(closer)));
        Stage s;
        s.Run([&]() -> Script {
            auto close = [&]() -> Step {
                switch (closer) {
                case Closer::IdField: return s.Type(Form1->Edit1, "x");
                case Closer::PasswordField: return s.Type(Form1->MaskEdit1, "x");
                default: return s.CloseBox(Form9);
                }
            };
            co_await BringUpAnalyzer(s, TForm2::kPentagon);
            co_await s.Click(Form9->Button1);
            const std::int64_t t0 = s.Now();

            co_await s.After(8500);
            co_await close();
            EXPECT_FALSE(s.Shown(Form9));
            EXPECT_TRUE(Form9->Timer1->Enabled());
            EXPECT_TRUE(Form9->Timer2->Enabled());
            EXPECT_EQ(Form9->Gauge1->Progress(), 0);

            co_await s.Until(t0 + 10500);
            co_await BringUpAnalyzer(s, TForm2::kPentagon);
            EXPECT_TRUE(s.Shown(Form9));
            ExpectDisplay(false);
            EXPECT_TRUE(Form9->Timer2->Enabled());
            const int count = Form9->Gauge1->Progress();
            EXPECT_EQ(count, 2);
            co_await s.Click(Form9->Button1);
            ExpectDisplay(true);
            EXPECT_EQ(Form9->Gauge1->Progress(), count);

            co_await s.Until(t0 + 14500);
            co_await close();
            EXPECT_FALSE(s.Shown(Form9));
            co_await s.Until(t0 + 33999);
            EXPECT_FALSE(Succeeded());
            EXPECT_FALSE(Form1->Timer4->Enabled());
            co_await s.After(1);
            EXPECT_TRUE(Succeeded());
            EXPECT_TRUE(Form1->Timer4->Enabled());
            EXPECT_FALSE(Form1->Image16->Visible());
            EXPECT_FALSE(s.Shown(Form9));
        });
    }
}

// A typed Pentagon login during a run: the Defense department window opens,
// and the run, restarted by the granted sequence's first step, succeeds while
// that window is still open. Its granted sequence then reaches the show of a
// window that is already up: the error box comes, the sequence stops at its
// next step, and the prankster carries on.
TEST(PasswordAnalyzer, SuccessWhileTheAgencyWindowIsOpenEndsInTheErrorBox)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await BringUpAnalyzer(s, TForm2::kPentagon);
        co_await s.Click(Form9->Button1);
        const std::int64_t t0 = s.Now();
        co_await s.After(2500);
        co_await LogIn(s);
        EXPECT_TRUE(Form1->Timer4->Enabled());

        // Step 1 of the granted sequence closes the analyzer at 3.5 s; its
        // count starts over and reaches 20 at the analyzer's tick of 23 s.
        co_await s.Until(t0 + 11600);
        EXPECT_EQ(s.TopModal(), Form10);
        co_await s.Until(t0 + 22999);
        EXPECT_FALSE(Succeeded());
        co_await s.After(1);
        EXPECT_TRUE(Succeeded());
        EXPECT_TRUE(Form1->Timer4->Enabled());

        co_await s.Until(t0 + 32999);
        EXPECT_TRUE(s.Errors().empty());
        co_await s.After(1);
        EXPECT_EQ(s.Errors().size(), 1u);
        EXPECT_TRUE(Form1->Timer4->Enabled());
        co_await s.After(1000);  // the next step comes while the error box is up
        EXPECT_FALSE(Form1->Timer4->Enabled());
        co_await s.After(5000);
        EXPECT_EQ(s.Errors().size(), 1u);

        co_await s.DismissError();
        EXPECT_EQ(s.TopModal(), Form10);
        co_await s.Click(Form10->Image3);
        co_await s.After(300);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_TRUE(Form1->Image16->Visible());
        EXPECT_FALSE(s.Ended());
        EXPECT_EQ(s.Errors().size(), 1u);
    });
}

// Only the mouse works the button, whichever button it is: space and Return
// on the focused button do nothing.
TEST(PasswordAnalyzer, ButtonAnswersTheMouseOnly)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await BringUpAnalyzer(s, TForm2::kFbi);
        co_await s.Key(Form9->Button1, ui::VK_SPACE);
        co_await s.Key(Form9->Button1, ui::VK_RETURN);
        ExpectDisplay(false);
        EXPECT_FALSE(Form9->Timer2->Enabled());

        co_await s.Click(Form9->Button1, ui::TMouseButton::mbRight);
        ExpectDisplay(true);
        EXPECT_TRUE(Form9->Timer2->Enabled());
        co_await s.Key(Form9->Button1, ui::VK_SPACE);
        co_await s.After(100);
        EXPECT_TRUE(s.Shown(Form9));
        ExpectDisplay(true);
    });
}
