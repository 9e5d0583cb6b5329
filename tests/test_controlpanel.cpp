// The control panel on the stage: the prankster's settings, the OK sequence
// that turns the chosen server into the login window's banner and seal, and
// the panel's other ways out.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit9.h"

namespace {

enum Target { Fbi, Pentagon, Koan };

// The banner and seal pair on the login window; exactly one pair is visible.
void ExpectTarget(Target t)
{
    EXPECT_EQ(Form1->Image1->Visible(), t == Fbi) << "FBI banner";
    EXPECT_EQ(Form1->Image17->Visible(), t == Fbi) << "FBI seal";
    EXPECT_EQ(Form1->Image2->Visible(), t == Pentagon) << "Pentagon banner";
    EXPECT_EQ(Form1->Image18->Visible(), t == Pentagon) << "Pentagon seal";
    EXPECT_EQ(Form1->Image3->Visible(), t == Koan) << "Japanese banner";
    EXPECT_EQ(Form1->Image19->Visible(), t == Koan) << "Japanese notice";
}

// Tables of cases live at namespace scope: GCC 12 misreads a captured local
// array iterated inside a coroutine.

// The OK sequence, tick by tick after the release: the raised face, the panel
// still open, the sequence still running.
struct OkRow {
    int tick;
    bool raised;
    bool open;
    bool running;
};
const std::vector<OkRow> kOkFirst = {
    {0, false, true, true}, {1, true, true, true},   {2, false, true, true},
    {9, true, true, true},  {10, true, false, true}, {11, true, false, false},
};
const std::vector<OkRow> kOkLater = {
    {1, false, true, true}, {2, true, true, true},   {3, false, true, true},
    {10, true, true, true}, {11, true, false, true}, {12, true, false, false},
};

}  // namespace

TEST(ControlPanel, OpensWithTheDefaultsAndTabsThroughTheSettings)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        EXPECT_EQ(s.TopModal(), Form2);
        EXPECT_EQ(Form2->ComboBox1->Text(), TForm2::kFbi);
        EXPECT_EQ(Form2->ComboBox1->Items(),
                  (std::vector<std::string>{TForm2::kFbi, TForm2::kPentagon, TForm2::kKoan}));
        EXPECT_EQ(Form2->Edit2->Text(), "root");
        EXPECT_EQ(Form2->Edit1->Text(), "fern");
        EXPECT_EQ(Form2->Edit3->Text(), "unknown");
        EXPECT_EQ(Form2->Edit4->Text(), "unknown");
        EXPECT_FALSE(Form2->CheckBox2->Checked());
        EXPECT_EQ(s.FocusedControl(), Form2->ComboBox1);
        // The PASS field comes before the ID field, although it stands below it.
        const std::vector<ui::TWinControl*> order = {Form2->CheckBox2, Form2->Edit1, Form2->Edit2, Form2->Edit3,
                                                     Form2->Edit4};
        for (ui::TWinControl* next : order) {
            co_await s.Key(s.FocusedControl(), ui::VK_TAB);
            EXPECT_EQ(s.FocusedControl(), next);
        }
        co_await s.Type(Form2->Edit2, "abcdefghijklmno");
        EXPECT_EQ(Form2->Edit2->Text(), "rootabcdefghijklmn");  // the ID takes 18
        co_await s.Type(Form2->Edit1, std::string(30, 'x'));
        EXPECT_EQ(Form2->Edit1->Text(), "fern" + std::string(30, 'x'));  // the password has no limit
    });
}

// OK applies the server list's text to the login window; a text that names
// none of the three servers exactly leaves the banner and seal as they were,
// while the rest of the sequence runs as usual. With the analyzer switch off,
// no analyzer comes up.
TEST(ControlPanel, OkAppliesTheTargetServerNamedExactly)
{
    struct Case {
        const std::string* before;
        std::string typed;
        Target expected;
    };
    const Case cases[] = {
        {nullptr, TForm2::kPentagon, Pentagon},
        {nullptr, TForm2::kKoan, Koan},
        {&TForm2::kPentagon, TForm2::kFbi, Fbi},
        {&TForm2::kKoan, TForm2::kPentagon, Pentagon},
        {&TForm2::kPentagon, "Pentagon", Pentagon},
        {&TForm2::kKoan, "fbi - federal bureau of investigation", Koan},
        {&TForm2::kPentagon, TForm2::kFbi + " ", Pentagon},
        {nullptr, "", Fbi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        Stage s;
        s.Run([&]() -> Script {
            if (c.before)
                co_await PickTarget(s, *c.before);
            co_await OpenControlPanel(s);
            Form2->ComboBox1->SetText("");
            co_await s.Type(Form2->ComboBox1, c.typed);
            EXPECT_EQ(Form2->ComboBox1->Text(), c.typed);
            co_await s.Click(Form2->Image2);
            co_await s.After(16);  // the first tick already applies it
            ExpectTarget(c.expected);
            co_await s.After(300);
            EXPECT_EQ(s.TopModal(), nullptr);
            EXPECT_FALSE(s.Shown(Form2));
            EXPECT_FALSE(Form2->Timer1->Enabled());
            EXPECT_FALSE(s.Shown(Form9)) << "the analyzer switch is off";
            ExpectTarget(c.expected);
        });
    }
}

// The first OK sequence after start-up takes 11 ticks, every later one 12,
// beginning with a tick in which the button stays pressed. A further press
// during the blink neither restarts nor lengthens it. The about button is
// gone from the first tick, though the about window was never opened.
TEST(ControlPanel, OkSequenceTakesElevenTicksThenTwelve)
{
    Stage s;
    s.Run([&]() -> Script {
        for (const std::vector<OkRow>* table : {&kOkFirst, &kOkLater}) {
            SCOPED_TRACE(table == &kOkFirst ? "first run" : "later run");
            co_await OpenControlPanel(s);
            EXPECT_TRUE(Form2->Image5->Visible() == (table == &kOkFirst));
            co_await s.Press(Form2->Image2);
            co_await s.Release(Form2->Image2);
            const std::int64_t t0 = s.Now();
            for (const OkRow& r : *table) {
                co_await s.Until(t0 + r.tick * 16);
                SCOPED_TRACE("tick " + std::to_string(r.tick));
                EXPECT_EQ(Form2->Image2->Visible(), r.raised) << "raised OK face";
                EXPECT_EQ(s.TopModal() == Form2, r.open) << "panel open";
                EXPECT_EQ(Form2->Timer1->Enabled(), r.running) << "OK sequence";
                if (table == &kOkFirst && r.tick == 1) {
                    EXPECT_FALSE(Form2->Image4->Visible());
                    EXPECT_FALSE(Form2->Image5->Visible());
                    co_await s.Press(Form2->Image2);  // pressed again mid-blink
                    EXPECT_FALSE(Form2->Image2->Visible());
                    co_await s.Release(Form2->Image2);
                }
            }
            co_await s.After(100);
        }
    });
}

// The title picture leaves at once: nothing is applied, yet the settings
// stay as left, and reopening shows them so.
TEST(ControlPanel, TitlePictureLeavesWithoutApplyingTheServer)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        Form2->ComboBox1->SetText(TForm2::kPentagon);
        co_await s.Type(Form2->Edit3, "@x");
        co_await s.Click(Form2->Image3);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_FALSE(s.Shown(Form2));
        EXPECT_FALSE(Form2->Timer1->Enabled());
        ExpectTarget(Fbi);
        co_await OpenControlPanel(s);
        EXPECT_EQ(Form2->ComboBox1->Text(), TForm2::kPentagon);
        EXPECT_EQ(Form2->Edit3->Text(), "unknown@x");
        co_await s.Click(Form2->Image3);
    });
}

// The analyzer switch greys the ID and PASS fields without touching them; OK
// then brings the analyzer up in front of the login window, and the fields
// still decide a typed login.
TEST(ControlPanel, AnalyzerSwitchGreysTheFieldsAndOkShowsTheAnalyzer)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        co_await s.Click(Form2->CheckBox2);
        EXPECT_TRUE(Form2->CheckBox2->Checked());
        EXPECT_FALSE(Form2->Edit1->Enabled());
        EXPECT_FALSE(Form2->Edit2->Enabled());
        EXPECT_EQ(Form2->Edit2->Text(), "root");
        co_await s.Click(Form2->Image2);
        co_await s.After(300);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_TRUE(s.Shown(Form9));
        EXPECT_TRUE(Form9->Active());
        co_await LogIn(s);
        EXPECT_TRUE(Form1->Timer2->Enabled());
        co_await OpenControlPanel(s);
        EXPECT_TRUE(Form2->CheckBox2->Checked());
        EXPECT_FALSE(Form2->Edit1->Enabled());
        co_await s.Click(Form2->CheckBox2);
        EXPECT_TRUE(Form2->Edit1->Enabled());
        EXPECT_TRUE(Form2->Edit2->Enabled());
        co_await s.Click(Form2->Image3);
    });
}

// ABOUT opens the about window beside the modal panel; the OK sequence closes
// it again, and with it the about button goes for good.
TEST(ControlPanel, AboutButtonOpensTheAboutWindowUntilTheFirstOk)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        co_await s.Press(Form2->Image5);
        EXPECT_FALSE(Form2->Image5->Visible());
        co_await s.Release(Form2->Image5);
        EXPECT_TRUE(Form2->Image5->Visible());
        EXPECT_TRUE(s.Shown(Form3));
        EXPECT_EQ(s.TopModal(), Form2);
        co_await s.Click(Form2->Image2);
        co_await s.After(16);
        EXPECT_FALSE(s.Shown(Form3));
        EXPECT_FALSE(Form2->Image4->Visible());
        EXPECT_FALSE(Form2->Image5->Visible());
        co_await s.After(300);
        co_await OpenControlPanel(s);
        EXPECT_FALSE(Form2->Image5->Visible());
        co_await s.Click(Form2->Image3);
    });
}

// The panel's look is flat throughout: the server list and the two group
// boxes are outlined by one black line, with none of the white and grey lines
// of a sunken or etched frame along their edges.
TEST(ControlPanel, ServerListAndGroupBoxesAreFlat)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.MoveOver(Form1->Image20);
        co_await s.Click(Form1->Image21);
        co_await s.After(50);
        const QImage client = s.ClientSnapshot(Form2);
        struct Edge {
            const char* name;
            QRect outline;
        };
        // A group box's frame starts halfway down its caption.
        const auto frame = [](const ui::TControl* c) {
            return QRect(c->ClientLeft(), c->ClientTop() + 7, c->Width(), c->Height() - 7);
        };
        const ui::TControl* list = Form2->ComboBox1;
        const Edge edges[] = {
            {"server list", QRect(list->ClientLeft(), list->ClientTop(), list->Width(), list->Height())},
            {"ID and password box", frame(Form2->GroupBox1)},
            {"trace-back box", frame(Form2->GroupBox2)},
        };
        for (const Edge& e : edges) {
            const QRect& r = e.outline;
            int black = 0, relief = 0;
            const auto look = [&](int x, int y) {
                const QRgb c = client.pixel(x, y) & 0xFFFFFF;
                black += c == 0;
                relief += c == 0xFFFFFF || c == 0x808080;
            };
            for (int x = r.left(); x <= r.right(); ++x) {
                look(x, r.top());
                look(x, r.bottom());
            }
            for (int y = r.top() + 1; y < r.bottom(); ++y) {
                look(r.left(), y);
                look(r.right(), y);
            }
            EXPECT_EQ(relief, 0) << e.name << ": white or grey relief along the edge";
            EXPECT_GT(black, r.width() + r.height()) << e.name << ": no black outline";
        }
    });
}
