// The FBI site's information windows on the stage: the access-refused box, the
// who's-online window and the download window, each opened from the FBI menu.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit8.h"

namespace {

// Pixels of the gauge in the download window's client area, by colour.
struct GaugeInk {
    int blue = 0, yellow = 0;
    int blueFrom = -1, blueTo = -1;  // columns of the bar along the middle row
};

GaugeInk ReadGauge(const QImage& client)
{
    const ui::TGauge* g = Form8->Gauge1;
    GaugeInk ink;
    for (int y = g->Top() + 1; y < g->Top() + g->Height() - 1; ++y)
        for (int x = g->Left() + 1; x < g->Left() + g->Width() - 1; ++x) {
            const QRgb p = client.pixel(x, y) & 0xFFFFFF;
            if (p == 0x0000FF)
                ++ink.blue;
            if (p == 0xFFFF00)
                ++ink.yellow;
        }
    const int y = g->Top() + 8;  // above the text
    for (int x = g->Left() + 1; x < g->Left() + g->Width() - 1; ++x)
        if ((client.pixel(x, y) & 0xFFFFFF) == 0x0000FF) {
            if (ink.blueFrom < 0)
                ink.blueFrom = x;
            ink.blueTo = x;
        }
    return ink;
}

// Server list texts and the refusal each makes the box show.
struct RefusalCase {
    std::string server;
    bool english, japanese;
};
const RefusalCase kRefusals[] = {
    {TForm2::kFbi, true, false},
    {TForm2::kKoan, false, true},
    {TForm2::kPentagon, true, false},
    {"fbi - federal bureau of investigation", false, false},  // typed by the prankster
    {"", false, false},
    {TForm2::kFbi, true, false},
};

// IDs for the who's-online window: the default, none, and one long enough to
// run over "user12".
const char* const kIds[] = {"root", "", "AGENT.MULDER.X1013"};

}  // namespace

// The box picks its refusal from the server list as it reads when the box
// opens -- not from the login window's banner, which stays on the FBI here --
// and OK takes both refusals away again.
TEST(AccessRefused, FollowsTheServerListAtEachOpening)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        for (const RefusalCase& c : kRefusals) {
            SCOPED_TRACE("server list \"" + c.server + "\"");
            Form2->ComboBox1->SetText(c.server);
            co_await s.Click(Form4->Label10);
            EXPECT_TRUE(s.Shown(Form5));
            EXPECT_EQ(Form5->Label1->Visible(), c.english);
            EXPECT_EQ(Form5->Label2->Visible(), c.japanese);
            Form2->ComboBox1->SetText(TForm2::kKoan);
            co_await s.Click(Form4->Label10);
            EXPECT_EQ(Form5->Label2->Visible(), c.japanese) << "an open box does not follow later changes";

            co_await s.Press(Form5->Image2);
            EXPECT_FALSE(Form5->Image2->Visible());
            EXPECT_TRUE(s.Shown(Form5));
            co_await s.Release(Form5->Image2);
            EXPECT_FALSE(s.Shown(Form5));
            EXPECT_TRUE(Form5->Image2->Visible());
            EXPECT_FALSE(Form5->Label1->Visible());
            EXPECT_FALSE(Form5->Label2->Visible());
        }
    });
}

// The middle name is the control panel's ID as it was when the window opened:
// empty, the default, or a long one that runs over "user12".
TEST(WhosOnline, ShowsTheIdAsItWasAtTheOpening)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        for (const std::string id : kIds) {
            SCOPED_TRACE("ID \"" + id + "\"");
            Form2->Edit2->SetText(id);
            co_await s.Click(Form4->Image8);
            EXPECT_TRUE(s.Shown(Form6));
            EXPECT_EQ(Form6->Label4->Caption(), id);
            Form2->Edit2->SetText("changed");
            co_await s.After(500);
            EXPECT_EQ(Form6->Label4->Caption(), id);
            co_await s.CloseBox(Form6);
            EXPECT_FALSE(s.Shown(Form6));
        }
        EXPECT_GT(Form6->Label4->Left() + Form6->Label4->Width(), Form6->Label3->Left() + 10)
            << "a long ID reaches over user12";
    });
}

// The gauge climbs 1 % every 100 ms and the window closes on the tick that
// reaches 100 %; a close at any percentage, by the close box or by the end of
// the download, leaves 0 % for the next opening.
TEST(Download, FillsInTenSecondsAndEveryOpeningStartsAtZero)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        co_await s.Click(Form4->Image4);
        EXPECT_TRUE(s.Shown(Form8));
        EXPECT_EQ(Form8->Gauge1->Progress(), 0);
        EXPECT_EQ(s.FocusedControl(), Form8->Memo1);
        GaugeInk ink = ReadGauge(s.ClientSnapshot(Form8));
        EXPECT_EQ(ink.blue, 0) << "0 %: no bar";

        co_await s.After(100);
        EXPECT_EQ(Form8->Gauge1->Progress(), 1);
        co_await s.After(4900);
        EXPECT_EQ(Form8->Gauge1->Progress(), 50);
        ink = ReadGauge(s.ClientSnapshot(Form8));
        EXPECT_EQ(ink.blueFrom, Form8->Gauge1->Left() + 1) << "the bar grows from the left edge";
        EXPECT_EQ(ink.blueTo - ink.blueFrom + 1, (Form8->Gauge1->Width() - 2) / 2) << "half the inner width";
        EXPECT_GT(ink.yellow, 0) << "the percentage reads yellow over the blue bar";

        co_await s.After(4900);
        EXPECT_EQ(Form8->Gauge1->Progress(), 99);
        EXPECT_TRUE(s.Shown(Form8));
        co_await s.After(100);
        EXPECT_FALSE(s.Shown(Form8)) << "closed on the tick that reaches 100 %";
        EXPECT_EQ(Form8->Gauge1->Progress(), 0);
        EXPECT_FALSE(Form8->Timer1->Enabled());

        co_await s.Click(Form4->Image6);
        co_await s.After(3700);
        EXPECT_EQ(Form8->Gauge1->Progress(), 37);
        co_await s.CloseBox(Form8);
        EXPECT_FALSE(s.Shown(Form8));
        EXPECT_EQ(Form8->Gauge1->Progress(), 0);
        EXPECT_FALSE(Form8->Timer1->Enabled());
        co_await s.After(1000);
        EXPECT_EQ(Form8->Gauge1->Progress(), 0) << "nothing runs while it is closed";

        co_await s.Click(Form4->Label11);
        EXPECT_EQ(Form8->Gauge1->Progress(), 0);
        co_await s.After(100);
        EXPECT_EQ(Form8->Gauge1->Progress(), 1);
    });
}

// The memo's 162 lines of 78 binary digits and its last empty line.
TEST(Download, MemoHoldsTheBinaryData)
{
    Stage s;
    const std::vector<std::string> lines = Form8->Memo1->Lines();
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines[162], "");
    for (std::size_t i = 0; i < 162; ++i) {
        EXPECT_EQ(lines[i].size(), 78u) << "line " << i + 1;
        EXPECT_EQ(lines[i].find_first_not_of("01"), std::string::npos) << "line " << i + 1;
    }
    EXPECT_EQ(lines[0], "010001011011100010010111011110111010111010111100010100101000101111011110101010");
    EXPECT_EQ(lines[11], "110001011000101110101010011001010101110101010101011101010101010100110101011010");
    for (std::size_t i = 12; i < 18; ++i)
        EXPECT_EQ(lines[i], lines[i % 2 == 0 ? 7 : 8]) << "line " << i + 1;
    for (std::size_t i = 18; i < 162; ++i)
        EXPECT_EQ(lines[i], lines[(i - 18) % 12]) << "line " << i + 1;
}
