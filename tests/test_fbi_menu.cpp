// The FBI menu on the stage: entries that press like buttons and open the FBI
// site's windows, and DISCONNECT, which hands the login window back.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit7.h"
#include "windows/unit8.h"

using ui::TControl;
using ui::TForm;

namespace {

const std::string kReportTitle = "Report:Crime statistics downloading........";
const std::string kWantedTitle = "Info about most wanted downloading.........";

// The raised look of every entry: icon and black caption.
std::vector<TControl*> RaisedParts()
{
    return {Form4->Image2,  Form4->Label8, Form4->Image8,  Form4->Label9, Form4->Image10,
            Form4->Label10, Form4->Image4, Form4->Label11, Form4->Image6, Form4->Label12};
}

// The five entries: raised icon, black caption, the silver caption beneath it,
// the window the entry opens and the download title it sets.
struct Entry {
    TControl* icon;
    TControl* caption;
    TControl* silver;
    TForm* opens;
    std::string title;
};

std::vector<Entry> Entries()
{
    return {{Form4->Image2, Form4->Label8, Form4->Label1, Form7, ""},
            {Form4->Image8, Form4->Label9, Form4->Label6, Form6, ""},
            {Form4->Image10, Form4->Label10, Form4->Label7, Form5, ""},
            {Form4->Image4, Form4->Label11, Form4->Label2, Form8, kReportTitle},
            {Form4->Image6, Form4->Label12, Form4->Label3, Form8, kWantedTitle}};
}

enum { kAgents, kWhosOnline, kCentralServer, kReport, kWanted };
enum class Target { Icon, Caption, Silver };  // Silver: the black caption hidden first

struct EntryPress {
    const char* name;
    int entry;
    Target target;
    ui::TMouseButton button = ui::TMouseButton::mbLeft;
    bool releaseAway = false;  // released over an empty part of the menu
};

const EntryPress kPresses[] = {
    {"AgentsIcon", kAgents, Target::Icon},
    {"AgentsCaption", kAgents, Target::Caption, ui::TMouseButton::mbRight},
    {"WhosOnlineIcon", kWhosOnline, Target::Icon, ui::TMouseButton::mbLeft, true},
    {"WhosOnlineCaption", kWhosOnline, Target::Caption},
    {"CentralServerIcon", kCentralServer, Target::Icon},
    {"CentralServerCaption", kCentralServer, Target::Caption},
    {"ReportIcon", kReport, Target::Icon},
    {"ReportCaption", kReport, Target::Caption, ui::TMouseButton::mbLeft, true},
    {"ReportSilverCaption", kReport, Target::Silver},
    {"WantedIcon", kWanted, Target::Icon},
    {"WantedCaption", kWanted, Target::Caption, ui::TMouseButton::mbRight},
    {"WantedSilverCaption", kWanted, Target::Silver},
};

void PrintTo(const EntryPress& p, std::ostream* os)
{
    *os << p.name;
}

// What the audience sees of a control: its rectangle of the menu as painted.
QImage Looks(Stage& s, const TControl* c)
{
    return s.ClientSnapshot(Form4).copy(c->ClientLeft(), c->ClientTop(), c->Width(), c->Height());
}

// Whether a caption can be read: the silver pressed caption is the menu's own
// grey, so anything but that grey is the black caption's ink.
bool Reads(const QImage& caption)
{
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x)
            if ((caption.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0)
                return true;
    return false;
}

class FbiMenuEntry : public testing::TestWithParam<EntryPress> {};

}  // namespace

// Icon or caption, any mouse button: the entry looks pressed until the release
// -- on screen its icon shows the pressed picture and its caption turns silver,
// and no other entry changes -- and the release opens its window.
TEST_P(FbiMenuEntry, PressesLikeAButtonAndOpensItsWindow)
{
    const EntryPress& p = GetParam();
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        EXPECT_EQ(s.TopModal(), Form4);
        const Entry e = Entries()[p.entry];
        TControl* target = p.target == Target::Icon ? e.icon : p.target == Target::Caption ? e.caption : e.silver;
        if (p.target == Target::Silver)
            e.caption->Hide();

        const QImage iconAtRest = Looks(s, e.icon);
        if (p.target != Target::Silver) {
            EXPECT_TRUE(Reads(Looks(s, e.caption))) << "the caption reads black at rest";
        }

        co_await s.Press(target, p.button);
        co_await s.After(300);
        for (TControl* c : RaisedParts())
            EXPECT_EQ(c->Visible(), c != e.icon && c != e.caption) << "while held";
        EXPECT_NE(Looks(s, e.icon), iconAtRest) << "the pressed icon shows while held";
        EXPECT_FALSE(Reads(Looks(s, e.caption))) << "the caption turns silver while held";
        EXPECT_FALSE(e.opens->Visible()) << "nothing opens before the release";

        if (p.releaseAway)
            co_await s.ReleaseAt(Form4, 20, 250, p.button);
        else
            co_await s.Release(target, p.button);
        for (TControl* c : RaisedParts())
            EXPECT_TRUE(c->Visible()) << "after the release";
        EXPECT_EQ(Looks(s, e.icon), iconAtRest) << "the raised icon is back";
        EXPECT_TRUE(Reads(Looks(s, e.caption))) << "the caption reads black again";
        EXPECT_TRUE(s.Shown(e.opens));
        EXPECT_EQ(ui::Application->ActiveForm(), e.opens);
        EXPECT_EQ(s.TopModal(), Form4) << "the menu stays up behind it";
        if (!e.title.empty()) {
            EXPECT_EQ(Form8->Label1->Caption(), e.title);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, FbiMenuEntry, testing::ValuesIn(kPresses),
                         [](const testing::TestParamInfo<EntryPress>& param) { return std::string(param.param.name); });

// An entry whose window is open already only brings it to the front: the
// who's-online ID, the download's progress and a running search all stay, and
// the other download entry only retitles the running download.
TEST(FbiMenu, OpenWindowOnlyComesToTheFront)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        co_await s.Click(Form4->Image8);
        EXPECT_EQ(Form6->Label4->Caption(), "root");
        co_await s.Click(Form4->Image4);
        const std::int64_t downloadShown = s.Now();
        co_await s.Click(Form4->Image2);
        co_await s.Click(Form7->Image11);
        const std::int64_t searchStarted = s.Now();

        co_await s.After(1000);
        Form2->Edit2->SetText("mulder");
        const int progress = Form8->Gauge1->Progress();
        EXPECT_GT(progress, 5);

        co_await s.Click(Form4->Label9);
        EXPECT_EQ(ui::Application->ActiveForm(), Form6);
        EXPECT_EQ(Form6->Label4->Caption(), "root");
        co_await s.Click(Form4->Label12);
        EXPECT_EQ(ui::Application->ActiveForm(), Form8);
        EXPECT_EQ(Form8->Label1->Caption(), kWantedTitle);
        EXPECT_EQ(Form8->Gauge1->Progress(), progress) << "the download is not restarted";
        co_await s.Click(Form4->Label8);
        EXPECT_EQ(ui::Application->ActiveForm(), Form7);
        EXPECT_TRUE(Form7->Timer1->Enabled()) << "the search goes on";
        EXPECT_FALSE(Form7->Image9->Visible());

        co_await s.Until(searchStarted + 2150);
        EXPECT_TRUE(Form7->Label4->Visible()) << "the search ends on time";
        co_await s.Until(downloadShown + 9950);
        EXPECT_TRUE(s.Shown(Form8));
        EXPECT_EQ(Form8->Gauge1->Progress(), 99);
        co_await s.After(50);
        EXPECT_FALSE(s.Shown(Form8)) << "closes ten seconds after its opening";

        co_await s.CloseBox(Form6);
        co_await s.Click(Form4->Image8);
        EXPECT_EQ(Form6->Label4->Caption(), "mulder");
    });
}

// DISCONNECT blinks five times and closes the menu at the tenth tick (16 ms
// each); the login window takes input again. The second visit stays up until
// DISCONNECT is used again, and its blink starts with one idle tick.
TEST(FbiMenu, DisconnectBlinksAndClosesTheMenuOnEveryVisit)
{
    Stage s;
    s.Run([&]() -> Script {
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit + 1));
            if (visit == 0) {
                co_await LogInToTheFbiMenu(s);
            } else {
                co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);  // the fields still hold the login
                co_await s.After(11000);
            }
            EXPECT_EQ(s.TopModal(), Form4);
            EXPECT_FALSE(Form1->Enabled());
            co_await s.After(3000);
            EXPECT_TRUE(s.Shown(Form4)) << "the menu stays up until DISCONNECT";

            co_await s.Press(Form4->Image12);
            EXPECT_FALSE(Form4->Image12->Visible());
            EXPECT_TRUE(Form4->Image11->Visible());
            co_await s.Release(Form4->Image12);
            EXPECT_FALSE(Form4->Image12->Visible()) << "the release leaves it pressed";
            for (int idle = 0; idle < visit; ++idle) {
                co_await s.After(16);
                EXPECT_FALSE(Form4->Image12->Visible()) << "idle tick";
            }
            for (int step = 1; step <= 9; ++step) {
                co_await s.After(16);
                EXPECT_EQ(Form4->Image12->Visible(), step % 2 == 1) << "step " << step;
                EXPECT_TRUE(s.Shown(Form4)) << "step " << step;
            }
            co_await s.After(16);
            EXPECT_FALSE(s.Shown(Form4));
            EXPECT_EQ(s.TopModal(), nullptr);
            EXPECT_TRUE(Form4->Image12->Visible()) << "left raised for the next visit";
            EXPECT_FALSE(Form4->Timer1->Enabled());
            EXPECT_TRUE(Form1->Enabled());
            EXPECT_EQ(ui::Application->ActiveForm(), Form1);
        }
    });
}

// Presses while DISCONNECT blinks: DISCONNECT again only looks pressed until
// the next odd step, an entry still opens its window, and the menu closes on
// time while that window stays open.
TEST(FbiMenu, PressesDuringTheDisconnectBlink)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        co_await s.Click(Form4->Image12);
        const std::int64_t released = s.Now();
        co_await s.After(48);
        EXPECT_TRUE(Form4->Image12->Visible()) << "step 3";

        co_await s.Click(Form4->Image12);
        EXPECT_FALSE(Form4->Image12->Visible());
        co_await s.After(16);
        EXPECT_FALSE(Form4->Image12->Visible()) << "step 4";
        co_await s.After(16);
        EXPECT_TRUE(Form4->Image12->Visible()) << "step 5";

        co_await s.Click(Form4->Image8);
        EXPECT_TRUE(s.Shown(Form6));
        co_await s.Until(released + 144);
        EXPECT_TRUE(s.Shown(Form4)) << "not prolonged, not closed early";
        co_await s.After(16);
        EXPECT_FALSE(s.Shown(Form4)) << "closes at the tenth tick of the first release";
        EXPECT_TRUE(s.Shown(Form6));
    });
}
