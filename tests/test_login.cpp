// The login window on the stage: what the audience sees when the prankster's
// accomplice types a login, and the prankster's two hidden doors.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryFile>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit2.h"
#include "windows/unit4.h"
#include "windows/unit9.h"

using ui::TImage;

namespace {

// Which of the login window's pictures of the scene are visible.
struct Band {
    bool prompt, denied, granted, connecting, dot1, dot2, dot3, dot4;
};

Band BandNow()
{
    return {Form1->Image16->Visible(), Form1->Image10->Visible(), Form1->Image11->Visible(), Form1->Image9->Visible(),
            Form1->Image15->Visible(), Form1->Image14->Visible(), Form1->Image12->Visible(), Form1->Image13->Visible()};
}

void ExpectBand(const Band& want, std::int64_t at)
{
    const Band got = BandNow();
    SCOPED_TRACE("at " + std::to_string(at) + " ms");
    EXPECT_EQ(got.prompt, want.prompt) << "prompt";
    EXPECT_EQ(got.denied, want.denied) << "ACCESS DENIED";
    EXPECT_EQ(got.granted, want.granted) << "ACCESS GRANTED";
    EXPECT_EQ(got.connecting, want.connecting) << "CONNECTING";
    EXPECT_EQ(got.dot1, want.dot1) << "first dot";
    EXPECT_EQ(got.dot2, want.dot2) << "second dot";
    EXPECT_EQ(got.dot3, want.dot3) << "third dot";
    EXPECT_EQ(got.dot4, want.dot4) << "fourth dot";
}

enum class Trigger { EnterInPassword, EnterInId, LoginButton };

// The check's trigger as the accomplice does it: Enter pressed and released
// in a field, or a click on LOGIN.
Step Fire(Stage& s, Trigger t)
{
    switch (t) {
    case Trigger::EnterInId: return s.Key(Form1->Edit1, ui::VK_RETURN);
    case Trigger::LoginButton: return s.Click(Form1->Image6);
    default: return s.Key(Form1->MaskEdit1, ui::VK_RETURN);
    }
}

// Tables of cases live at namespace scope: GCC 12 misreads a captured local
// array iterated inside a coroutine.

// The denied sequence, sampled from the check: "ACCESS DENIED", the prompt,
// and whether the sequence still runs.
struct DeniedRow {
    std::int64_t at;
    bool denied, prompt, running;
};
const std::vector<DeniedRow> kDeniedFirst = {
    {0, false, false, true},  {69, false, false, true},  {70, true, false, true},   {140, false, false, true},
    {210, true, false, true}, {280, false, false, true}, {350, true, false, true},  {420, false, false, true},
    {490, true, false, true}, {560, false, false, true}, {629, false, false, true}, {630, false, true, true},
    {699, false, true, true}, {700, false, true, false},
};
const std::vector<DeniedRow> kDeniedLater = {
    {0, false, false, true},   {70, false, false, true}, {140, true, false, true},
    {210, false, false, true}, {560, true, false, true}, {630, false, false, true},
    {700, false, true, true},  {769, false, true, true}, {770, false, true, false},
};

// A first FBI login, sampled from the check.
struct GrantedRow {
    std::int64_t at;
    Band band;
};
const GrantedRow kFbiFirstRun[] = {
    {2199, {false, false, false, false, false, false, false, false}},
    {2200, {false, false, true, false, false, false, false, false}},
    {3300, {false, false, false, false, false, false, false, false}},
    {4400, {false, false, false, true, false, false, false, false}},
    {5500, {false, false, false, true, true, false, false, false}},
    {6600, {false, false, false, true, true, true, false, false}},
    {7700, {false, false, false, true, true, true, true, false}},
    {8800, {true, false, false, false, false, false, false, false}},
};

}  // namespace

TEST(LoginWindow, StartsWithTheFbiTerminalAndFocusInTheId)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(10);
        EXPECT_TRUE(s.Shown(Form1));
        for (ui::TForm* f : {static_cast<ui::TForm*>(Form2), static_cast<ui::TForm*>(Form4),
                             static_cast<ui::TForm*>(Form9), static_cast<ui::TForm*>(Form10)})
            EXPECT_FALSE(s.Shown(f));
        const std::vector<TImage*> shown = {Form1->Image1, Form1->Image4,  Form1->Image5,  Form1->Image6, Form1->Image7,
                                            Form1->Image8, Form1->Image16, Form1->Image17, Form1->Image20};
        for (ui::TGraphicControl* g : Form1->Graphics()) {
            const bool expected = g == Form1->Bevel1 || std::find(shown.begin(), shown.end(), g) != shown.end();
            EXPECT_EQ(g->Visible(), expected) << "control at " << g->Left() << "," << g->Top();
        }
        EXPECT_EQ(Form1->Edit1->Text(), "");
        EXPECT_EQ(Form1->MaskEdit1->Text(), "");
        EXPECT_EQ(s.FocusedControl(), Form1->Edit1);
        // The two fields are the window's only tab stops.
        co_await s.Key(Form1->Edit1, ui::VK_TAB);
        EXPECT_EQ(s.FocusedControl(), Form1->MaskEdit1);
        co_await s.Key(Form1->MaskEdit1, ui::VK_TAB);
        EXPECT_EQ(s.FocusedControl(), Form1->Edit1);
    });
}

TEST(LoginWindow, FieldsTakeEighteenCharactersAndThePasswordShowsStars)
{
    Stage s;
    s.Run([&]() -> Script {
        for (ui::TCustomEdit* field :
             {static_cast<ui::TCustomEdit*>(Form1->Edit1), static_cast<ui::TCustomEdit*>(Form1->MaskEdit1)}) {
            co_await s.Type(field, "abcdefghijklmnopqrs");  // 19 characters
            EXPECT_EQ(field->Text(), "abcdefghijklmnopqr");
        }
        auto* line = qobject_cast<QLineEdit*>(Form1->MaskEdit1->Widget());
        EXPECT_NE(line, nullptr);
        if (line) {
            EXPECT_EQ(line->displayText().toStdString(), std::string(18, '*'));
        }
    });
}

// A wrong login: the fields are emptied at the first tick, "ACCESS DENIED"
// flashes four times and the prompt comes back. The second run of the
// sequence starts at its counter's 0 and so takes one 70 ms tick more.
TEST(LoginCheck, DeniedTimelineOfTheFirstAndOfALaterRun)
{
    Stage s;
    s.Run([&]() -> Script {
        for (const std::vector<DeniedRow>* table : {&kDeniedFirst, &kDeniedLater}) {
            co_await LogIn(s, "root", "wrong");
            const std::int64_t t0 = s.Now();
            SCOPED_TRACE(table == &kDeniedFirst ? "first run" : "later run");
            for (const DeniedRow& r : *table) {
                co_await s.Until(t0 + r.at);
                SCOPED_TRACE("at " + std::to_string(r.at) + " ms");
                EXPECT_EQ(Form1->Image10->Visible(), r.denied) << "ACCESS DENIED";
                EXPECT_EQ(Form1->Image16->Visible(), r.prompt) << "prompt";
                EXPECT_EQ(Form1->Timer1->Enabled(), r.running) << "denied sequence";
                // The fields hold the typed login until the first tick only.
                EXPECT_EQ(Form1->Edit1->Text(), r.at < 70 ? "root" : "");
                EXPECT_EQ(Form1->MaskEdit1->Text(), r.at < 70 ? "wrong" : "");
            }
            EXPECT_TRUE(s.sounds.empty());
            co_await s.After(100);
        }
    });
}

// The check compares the whole texts, case-sensitive, nothing trimmed, with
// the control panel's ID and password as they are at the moment of the check.
TEST(LoginCheck, ComparesExactlyWithThePanelsIdAndPassword)
{
    struct Case {
        const char* id;
        const char* pass;
        const char* panelId;
        const char* panelPass;
        bool granted;
    };
    const Case cases[] = {
        {"root", "fern", "root", "fern", true},
        {"Root", "fern", "root", "fern", false},
        {"root ", "fern", "root", "fern", false},
        {"root", "Fern", "root", "fern", false},
        {"root", "fer", "root", "fern", false},
        {"", "", "root", "fern", false},
        {"", "", "", "", true},
        {"ｒｏｏｔ", "シダ", "ｒｏｏｔ", "シダ", true},
        {"admin", "x", "admin", "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.id + "'/'" + c.pass + "' against '" + c.panelId + "'/'" + c.panelPass +
                     "'");
        Stage s;
        s.Run([&]() -> Script {
            co_await s.Type(Form1->Edit1, c.id);
            co_await s.Type(Form1->MaskEdit1, c.pass);
            Form2->Edit2->SetText(c.panelId);  // as the prankster left the panel
            Form2->Edit1->SetText(c.panelPass);
            co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
            EXPECT_EQ(Form1->Timer2->Enabled(), c.granted);
            EXPECT_EQ(Form1->Timer1->Enabled(), !c.granted);
            co_await s.After(70);
            // A granted login never empties the fields; a denied one does at once.
            EXPECT_EQ(Form1->Edit1->Text(), c.granted ? c.id : "");
            EXPECT_EQ(Form1->MaskEdit1->Text(), c.granted ? c.pass : "");
            EXPECT_EQ(s.sounds.size(), c.granted ? 1u : 0u);
        });
    }
}

// What the audience sees of a first FBI login, counted from the Enter key's
// release: the fourth dot is never seen, the prompt is back one step before
// the FBI menu opens modally, and the sequence stops inside that modal run.
TEST(LoginCheck, FbiGrantedTimelineOfTheFirstRun)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.Type(Form1->Edit1, "root");
        co_await s.Type(Form1->MaskEdit1, "fern");
        Form9->Show();  // an analyzer left on screen is put away at the first step
        co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
        const std::int64_t t0 = s.Now();
        ExpectBand({false, false, false, false, false, false, false, false}, 0);  // the prompt goes at once
        EXPECT_EQ(s.sounds, std::vector<std::string>{"granted.wav"});
        co_await s.After(1099);
        EXPECT_TRUE(Form9->Visible());
        co_await s.After(1);
        EXPECT_FALSE(Form9->Visible());
        for (const GrantedRow& r : kFbiFirstRun) {
            co_await s.Until(t0 + r.at);
            ExpectBand(r.band, r.at);
        }
        co_await s.Until(t0 + 9899);
        EXPECT_EQ(s.TopModal(), nullptr);
        co_await s.After(1);
        EXPECT_EQ(s.TopModal(), Form4);
        EXPECT_FALSE(Form1->Enabled());
        co_await s.Until(t0 + 10999);
        EXPECT_TRUE(Form1->Timer2->Enabled());
        co_await s.After(1);
        EXPECT_FALSE(Form1->Timer2->Enabled());
        EXPECT_EQ(s.TopModal(), Form4);
        Form4->Close();  // the agent leaves the FBI menu
        co_await s.After(50);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_TRUE(Form1->Enabled());
        ExpectBand({true, false, false, false, false, false, false, false}, 11050);
        EXPECT_EQ(Form1->Edit1->Text(), "root");
        EXPECT_EQ(Form1->MaskEdit1->Text(), "fern");
        EXPECT_TRUE(s.Errors().empty());
    });
}

// Each target server and trigger: when the agency's window opens, which
// sequence runs, and that only Enter in the password field on the FBI branch
// plays the sound. A later login through the same sequence opens the window
// one interval later than the first.
TEST(LoginCheck, AgencyWindowOpensAfterTheCheckForEachServerAndTrigger)
{
    struct Case {
        const std::string* server;
        Trigger trigger;
        ui::TForm* (*agency)();  // nullptr: always denied
        std::int64_t interval;
        bool sound;
    };
    auto fbiMenu = []() -> ui::TForm* { return Form4; };
    auto defense = []() -> ui::TForm* { return Form10; };
    const Case cases[] = {
        {&TForm2::kFbi, Trigger::EnterInPassword, fbiMenu, 1100, true},
        {&TForm2::kFbi, Trigger::EnterInId, fbiMenu, 1100, false},
        {&TForm2::kFbi, Trigger::LoginButton, fbiMenu, 1100, false},
        {&TForm2::kPentagon, Trigger::EnterInPassword, defense, 1000, false},
        {&TForm2::kPentagon, Trigger::LoginButton, defense, 1000, false},
        {&TForm2::kKoan, Trigger::EnterInPassword, nullptr, 0, false},
        {&TForm2::kKoan, Trigger::LoginButton, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.server + ", trigger " + std::to_string(static_cast<int>(c.trigger)));
        Stage s;
        s.Run([&]() -> Script {
            if (*c.server != TForm2::kFbi) {
                co_await PickTarget(s, *c.server);
                EXPECT_EQ(s.TopModal(), nullptr);
            }
            for (int run = 0; run < (c.agency ? 2 : 1); ++run) {
                SCOPED_TRACE(run == 0 ? "first login" : "second login");
                if (run == 0) {  // the fields keep the login after the agency's window
                    co_await s.Type(Form1->Edit1, "root");
                    co_await s.Type(Form1->MaskEdit1, "fern");
                }
                co_await Fire(s, c.trigger);
                const std::int64_t t0 = s.Now();
                if (!c.agency) {
                    co_await s.After(70);
                    EXPECT_EQ(Form1->Edit1->Text(), "");
                    EXPECT_TRUE(Form1->Image10->Visible());
                    co_await s.After(12000);
                    EXPECT_EQ(s.TopModal(), nullptr);
                    EXPECT_FALSE(Form1->Timer2->Enabled() || Form1->Timer4->Enabled());
                    continue;
                }
                ui::TTimer* timer = c.interval == 1100 ? Form1->Timer2 : Form1->Timer4;
                // "ACCESS GRANTED" at step 2; a later run starts with an idle tick at 0.
                co_await s.Until(t0 + (2 + run) * c.interval - 1);
                EXPECT_FALSE(Form1->Image11->Visible());
                co_await s.After(1);
                EXPECT_TRUE(Form1->Image11->Visible());
                const std::int64_t opens = (9 + run) * c.interval;
                co_await s.Until(t0 + opens - 1);
                EXPECT_EQ(s.TopModal(), nullptr);
                co_await s.After(1);
                EXPECT_EQ(s.TopModal(), c.agency());
                co_await s.After(c.interval);
                EXPECT_FALSE(timer->Enabled());
                EXPECT_EQ(s.TopModal(), c.agency());
                c.agency()->Close();
                co_await s.After(100);
                EXPECT_EQ(s.TopModal(), nullptr);
                EXPECT_EQ(s.sounds.size(), c.sound ? run + 1u : 0u);
            }
            EXPECT_TRUE(s.Errors().empty());
        });
    }
}

// Enter again while a denied sequence runs: the fields are empty by then, so
// the login fails again; the sequence goes on unrestarted, and a check after
// its prompt step leaves the prompt hidden until the next sequence.
TEST(LoginCheck, EnterAgainDuringTheDeniedSequence)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.Type(Form1->Edit1, "guest");
        co_await s.Key(Form1->Edit1, ui::VK_RETURN);
        const std::int64_t t0 = s.Now();
        co_await s.After(100);
        co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);  // between steps 1 and 2
        co_await s.Until(t0 + 140);
        EXPECT_FALSE(Form1->Image10->Visible());
        co_await s.After(70);
        EXPECT_TRUE(Form1->Image10->Visible());  // step 3 on the first schedule
        co_await s.Until(t0 + 630);
        EXPECT_TRUE(Form1->Image16->Visible());
        co_await s.After(10);
        co_await s.Key(Form1->Edit1, ui::VK_RETURN);  // after the prompt step
        EXPECT_FALSE(Form1->Image16->Visible());
        co_await s.Until(t0 + 1000);
        EXPECT_FALSE(Form1->Timer1->Enabled());
        EXPECT_FALSE(Form1->Image16->Visible());
        EXPECT_FALSE(Form1->Image10->Visible());
    });
}

// A password analyzer that lets the prankster in while a denied sequence runs
// has its granted sequence, FBI or Pentagon, switched off again at the denied
// sequence's next tick.
TEST(LoginCheck, DeniedSequenceStopsAGrantedRunStartedMeanwhile)
{
    for (ui::TTimer* TForm1::*granted : {&TForm1::Timer2, &TForm1::Timer4}) {
        SCOPED_TRACE(granted == &TForm1::Timer2 ? "FBI" : "Pentagon");
        Stage s;
        s.Run([&]() -> Script {
            co_await s.Key(Form1->Edit1, ui::VK_RETURN);
            co_await s.After(30);
            (Form1->*granted)->SetEnabled(true);  // what the analyzer does at its twentieth second
            Form1->Image16->Hide();
            co_await s.After(40);
            EXPECT_FALSE((Form1->*granted)->Enabled());
            co_await s.After(12000);
            EXPECT_EQ(s.TopModal(), nullptr);
            EXPECT_FALSE(Form1->Image11->Visible());
        });
    }
}

// Enter again during a granted sequence with the fields unchanged: the timer
// is switched off and on, so the next step comes one full interval after this
// release -- delayed, not restarted -- and the sound plays again.
TEST(LoginCheck, EnterAgainDuringTheGrantedSequenceDelaysIt)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogIn(s);
        const std::int64_t t0 = s.Now();
        co_await s.After(2500);
        EXPECT_TRUE(Form1->Image11->Visible());
        co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
        const std::int64_t t1 = s.Now();
        EXPECT_EQ(s.sounds.size(), 2u);
        co_await s.Until(t0 + 3300);
        EXPECT_TRUE(Form1->Image11->Visible());  // the old schedule is gone
        co_await s.Until(t1 + 1099);
        EXPECT_TRUE(Form1->Image11->Visible());
        co_await s.After(1);
        EXPECT_FALSE(Form1->Image11->Visible());  // step 3, one interval after Enter
        co_await s.Until(t1 + 7 * 1100 - 1);
        EXPECT_EQ(s.TopModal(), nullptr);
        co_await s.After(1);
        EXPECT_EQ(s.TopModal(), Form4);
        Form4->Close();
        co_await s.After(100);
    });
}

// A changed login during a granted run, FBI or Pentagon, stops it where it
// is; its pictures stay under the returning prompt, and the next good login
// resumes it.
TEST(LoginCheck, ChangedLoginDuringTheGrantedSequenceStopsItWhereItIs)
{
    struct Case {
        const std::string* server;
        ui::TTimer* TForm1::*granted;
        std::int64_t interval;
        ui::TForm* (*agency)();
    };
    const Case cases[] = {
        {&TForm2::kFbi, &TForm1::Timer2, 1100, [] { return static_cast<ui::TForm*>(Form4); }},
        {&TForm2::kPentagon, &TForm1::Timer4, 1000, [] { return static_cast<ui::TForm*>(Form10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.server);
        Stage s;
        s.Run([&]() -> Script {
            if (*c.server != TForm2::kFbi)
                co_await PickTarget(s, *c.server);
            co_await s.Type(Form1->Edit1, "root");
            co_await s.Type(Form1->MaskEdit1, "fern");
            co_await s.Key(Form1->Edit1, ui::VK_RETURN);
            co_await s.After(4500);  // "CONNECTING" is up
            EXPECT_TRUE(Form1->Image9->Visible());
            co_await s.Type(Form1->MaskEdit1, "x");
            co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
            EXPECT_FALSE((Form1->*c.granted)->Enabled());
            co_await s.After(1000);
            EXPECT_FALSE((Form1->*c.granted)->Enabled());
            EXPECT_TRUE(Form1->Image9->Visible());
            EXPECT_TRUE(Form1->Image16->Visible());
            co_await s.Type(Form1->Edit1, "root");
            co_await s.Type(Form1->MaskEdit1, "fern");
            co_await s.Key(Form1->Edit1, ui::VK_RETURN);
            co_await s.After(c.interval);
            EXPECT_TRUE(Form1->Image15->Visible());  // step 5 comes next
            co_await s.After(4 * c.interval);
            EXPECT_EQ(s.TopModal(), c.agency());
            c.agency()->Close();
            co_await s.After(100);
        });
    }
}

// Enter held in a field keeps LOGIN pressed; the check runs once, at the
// release. Any change of the typed login closes the password analyzer.
TEST(LoginWindow, HeldEnterKeepsLoginPressedAndTypingClosesTheAnalyzer)
{
    Stage s;
    s.Run([&]() -> Script {
        for (ui::TCustomEdit* field :
             {static_cast<ui::TCustomEdit*>(Form1->Edit1), static_cast<ui::TCustomEdit*>(Form1->MaskEdit1)}) {
            Form9->Show();
            co_await s.Type(field, "a");
            EXPECT_FALSE(Form9->Visible());
            co_await s.KeyDown(field, ui::VK_RETURN);
            EXPECT_FALSE(Form1->Image6->Visible());
            co_await s.After(500);
            co_await s.KeyDown(field, ui::VK_RETURN, 0, true);
            EXPECT_FALSE(Form1->Image6->Visible());
            EXPECT_FALSE(Form1->Timer1->Enabled());
            co_await s.KeyUp(field, ui::VK_RETURN);
            EXPECT_TRUE(Form1->Image6->Visible());
            EXPECT_TRUE(Form1->Timer1->Enabled());
            Form9->Show();
            co_await s.After(70);  // the denied sequence empties the field
            EXPECT_FALSE(Form9->Visible());
            co_await s.After(1000);
        }
        // Other keys leave the button alone.
        co_await s.KeyDown(Form1->Edit1, 'A');
        EXPECT_TRUE(Form1->Image6->Visible());
        co_await s.KeyUp(Form1->Edit1, 'A');
        EXPECT_FALSE(Form1->Timer1->Enabled());
        // The mouse holds LOGIN pressed until the release.
        co_await s.Press(Form1->Image6, ui::TMouseButton::mbRight);
        EXPECT_FALSE(Form1->Image6->Visible());
        co_await s.After(300);
        EXPECT_FALSE(Form1->Timer1->Enabled());
        co_await s.ReleaseAt(Form1, 10, 10, ui::TMouseButton::mbRight);
        EXPECT_TRUE(Form1->Image6->Visible());
        EXPECT_TRUE(Form1->Timer1->Enabled());
    });
}

// The corner reveals the face; bare window area hides it; the face opens the
// control panel modally at its place.
TEST(LoginWindow, CornerRevealsTheFaceThatOpensTheControlPanel)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.MoveTo(Form1, 300, 590);
        EXPECT_FALSE(Form1->Image21->Visible());
        co_await s.MoveTo(Form1, 5, 600);  // top row of the corner
        EXPECT_TRUE(Form1->Image21->Visible());
        co_await s.MoveTo(Form1, 10, 610);  // over the face: nothing changes
        EXPECT_TRUE(Form1->Image21->Visible());
        co_await s.MoveTo(Form1, 40, 590);
        EXPECT_FALSE(Form1->Image21->Visible());
        co_await s.MoveTo(Form1, 18, 616);
        EXPECT_TRUE(Form1->Image21->Visible());
        co_await s.Click(Form1->Image21);
        EXPECT_FALSE(Form1->Image21->Visible());
        EXPECT_EQ(s.TopModal(), Form2);
        EXPECT_FALSE(Form1->Enabled());
        EXPECT_EQ(Form2->Left(), 305);
        EXPECT_EQ(Form2->Top(), 102);
        co_await s.Click(Form2->Image3);  // out by the title picture
        co_await s.After(20);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_FALSE(s.Shown(Form2));
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_FALSE(Form1->Image21->Visible());
    });
}

// CANCEL: pressed until the first tick after the release (even a release far
// from the button), then the five blinks, and the program ends at the tenth.
TEST(LoginWindow, CancelBlinksAndEndsTheProgram)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.Press(Form1->Image8);
        EXPECT_FALSE(Form1->Image8->Visible());
        co_await s.After(200);
        co_await s.ReleaseAt(Form1, 400, 100);
        const std::int64_t t0 = s.Now();
        EXPECT_FALSE(Form1->Image8->Visible());
        for (int tick = 1; tick <= 9; ++tick) {
            co_await s.Until(t0 + tick * 16);
            EXPECT_EQ(Form1->Image8->Visible(), tick % 2 == 1) << "tick " << tick;
        }
        EXPECT_FALSE(s.Ended());
        co_await s.Until(t0 + 160);
        EXPECT_TRUE(s.Ended());
        EXPECT_EQ(s.EndedAt(), t0 + 160);
    });
}

// The prankster's way out: a click on the flashing "ACCESS DENIED" ends the
// program at once.
TEST(LoginWindow, ClickOnAccessDeniedEndsTheProgram)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.Key(Form1->Edit1, ui::VK_RETURN);
        co_await s.After(80);
        EXPECT_TRUE(Form1->Image10->Visible());
        co_await s.Click(Form1->Image10);
        EXPECT_TRUE(s.Ended());
    });
}

// The real player, as the audience's machine runs it: whatever the file and
// whatever the sound set-up, the call comes back at once and the terminal
// stays clean. The player is held to its chattiest back end, plain ALSA,
// which on a machine without a sound card reports that on stderr unless told
// not to. (On a machine with sound this plays the chime or the bell.)
TEST(Sound, RealPlayerReturnsAtOnceAndPrintsNothing)
{
    setenv("CANBERRA_DRIVER", "alsa", 1);  // read when the player first starts
    QTemporaryFile f(QDir::tempPath() + "/morvane-not-a-wave-XXXXXX.wav");
    f.setAutoRemove(true);
    if (f.open()) {
        f.write("RIFF this is no wave");
        f.flush();
    }
    const QString garbage = f.fileName();
    for (const std::string& name :
         {std::string("granted.wav"), std::string("no-such-sound.wav"), garbage.toStdString(), std::string()}) {
        SCOPED_TRACE("playing '" + name + "'");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto t0 = std::chrono::steady_clock::now();
        ui::PlaySoundAsync(name);
        const auto took = std::chrono::steady_clock::now() - t0;
        std::fflush(nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_LT(took, std::chrono::seconds(2));  // a hang, not a speed check
    }
}
