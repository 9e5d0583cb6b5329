// The command console and the emitting window: the one command, the skulls,
// the upload bar and how the run survives the prankster's closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road.h"
#include "stage.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit13.h"

using namespace ui;

namespace {

// The skull lit after each step of the cycle of seven.
constexpr int kSkullOfStep[7] = {0, 3, 0, 4, 0, 5, 0};

// Which skull is lit: 3, 4 or 5 (Image3..Image5), 0 for none; -1 if more than one.
int LitSkull()
{
    const bool lit[3] = {Form12->Image3->Visible(), Form12->Image4->Visible(), Form12->Image5->Visible()};
    int which = 0;
    for (int i = 0; i < 3; ++i)
        if (lit[i])
            which = which ? -1 : 3 + i;
    return which;
}

// The command as typed, the key pressed on it, and whether the upload starts.
struct Case {
    const char* text;
    int key;
    TShiftState shift;
    bool emits;
};

// Case tables live at namespace scope: GCC 12 misreads a captured local array
// iterated inside a coroutine.
const Case kCommands[] = {
    {"emit virus", VK_RETURN, 0, true},      {"emit virus", VK_RETURN, ssShift, true},
    {"emit virus", VK_RETURN, ssCtrl, true}, {"Emit virus", VK_RETURN, 0, false},
    {"emit viruS", VK_RETURN, 0, false},     {"EMIT VIRUS", VK_RETURN, 0, false},
    {" emit virus", VK_RETURN, 0, false},    {"emit virus ", VK_RETURN, 0, false},
    {"emit  virus", VK_RETURN, 0, false},    {"emitvirus", VK_RETURN, 0, false},
    {"emit viru", VK_RETURN, 0, false},      {"", VK_RETURN, 0, false},
    {"emit virus", VK_ESCAPE, 0, false},     {"emit virus", VK_F1, 0, false},
    {"emit virus", VK_DOWN, 0, false},
};

}  // namespace

TEST(Console, OnlyExactlyEmitVirusWithEnterStartsTheUpload)
{
    Stage s;
    s.Run([&]() -> Script {
        for (const Case& c : kCommands) {
            Form11->Show();
            Form11->Edit1->SetText("");
            co_await s.Type(Form11->Edit1, c.text);
            co_await s.Key(Form11->Edit1, c.key, c.shift);
            co_await s.After(20);
            if (c.emits) {
                EXPECT_EQ(Form11->Edit1->Text(), "") << '"' << c.text << "\" shift " << c.shift;
                EXPECT_FALSE(s.Shown(Form11)) << '"' << c.text << "\" shift " << c.shift;
                EXPECT_TRUE(s.Shown(Form12)) << '"' << c.text << "\" shift " << c.shift;
                Form12->Close();  // pause the upload before the next case
            } else {
                EXPECT_EQ(Form11->Edit1->Text(), c.text) << "key " << c.key;
                EXPECT_TRUE(s.Shown(Form11)) << '"' << c.text << "\" key " << c.key;
                EXPECT_FALSE(s.Shown(Form12)) << '"' << c.text << "\" key " << c.key;
            }
            EXPECT_TRUE(s.Errors().empty());
        }
    });
}

TEST(Console, ShowsTheNoticeFocusesItFirstAndKeepsTheCommandBetweenShowings)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        co_await s.After(20);
        EXPECT_TRUE(s.Shown(Form11));
        EXPECT_EQ(s.FocusedControl(), Form11->Memo1);
        const std::vector<std::string> notice = {
            "Federak Bureau of Investigation Command menu : SunOS UNIX",
            "",
            "                                This computer system is operated by the United States",
            "                                 Government and is protected under provision of USC.",
            "     ",
            "                                 ***Unauthrized access is STRICTLY FORBIDDEN***",
        };
        EXPECT_EQ(Form11->Memo1->Lines(), notice);
        EXPECT_EQ(Form11->Memo2->Lines(), std::vector<std::string>{"command??"});

        // Half a command, then the close box: the text waits for the next showing,
        // and so does the focus.
        co_await s.Type(Form11->Edit1, "emit vi");
        co_await s.CloseBox(Form11);
        EXPECT_FALSE(s.Shown(Form11));
        Form11->Show();
        co_await s.After(20);
        EXPECT_EQ(Form11->Edit1->Text(), "emit vi");
        EXPECT_EQ(s.FocusedControl(), Form11->Edit1);
    });
}

TEST(Emission, SkullsFlashInTurnAndTheBarHands84ToTheTraceWindowAt9800ms)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        co_await EmitVirus(s);
        const std::int64_t t0 = s.Now();
        EXPECT_TRUE(s.Shown(Form12));
        EXPECT_EQ(Form12->pb->Position(), 0);

        // Sampled between ticks: the skulls step every 150 ms through a cycle of
        // seven, the bar climbs by 3 every 350 ms.
        for (std::int64_t t = 75; t < 9800; t += 150) {
            co_await s.Until(t0 + t);
            EXPECT_EQ(LitSkull(), kSkullOfStep[(t / 150) % 7]) << "at " << t << " ms";
            EXPECT_EQ(Form12->pb->Position(), 3 * (t / 350)) << "at " << t << " ms";
            EXPECT_TRUE(s.Shown(Form12)) << "at " << t << " ms";
        }

        co_await s.Until(t0 + 9810);
        EXPECT_FALSE(s.Shown(Form12));
        EXPECT_EQ(s.TopModal(), Form13);
        EXPECT_EQ(Form12->pb->Position(), 0);
        EXPECT_FALSE(Form12->Timer2->Enabled());
        EXPECT_EQ(LitSkull(), 0);

        // The upload's timer goes on ticking under the trace window and changes nothing.
        co_await s.Until(t0 + 9810 + 2000);
        EXPECT_TRUE(Form12->Timer1->Enabled());
        EXPECT_EQ(Form12->pb->Position(), 0);
        EXPECT_FALSE(s.Shown(Form12));
        EXPECT_EQ(s.TopModal(), Form13);
        EXPECT_TRUE(s.Errors().empty());
    });
}

TEST(Emission, CloseBoxPausesTheRunAndTheCommandResumesItWhereItStopped)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        co_await EmitVirus(s);
        const std::int64_t t0 = s.Now();

        co_await s.Until(t0 + 3675);  // ten raises; the middle skull lit
        EXPECT_EQ(Form12->pb->Position(), 30);
        EXPECT_EQ(LitSkull(), 4);
        co_await s.CloseBox(Form12);
        EXPECT_FALSE(s.Shown(Form12));
        EXPECT_EQ(LitSkull(), 0);
        EXPECT_FALSE(Form12->Timer2->Enabled());

        co_await s.Until(t0 + 5775);  // six idle ticks later the bar has not moved
        EXPECT_EQ(Form12->pb->Position(), 30);
        EXPECT_TRUE(Form12->Timer1->Enabled());

        Form11->Show();
        co_await EmitVirus(s);
        EXPECT_TRUE(s.Shown(Form12));
        EXPECT_EQ(Form12->pb->Position(), 30);

        // The skull cycle goes on from the middle skull: the next step puts it
        // out, the one after lights the right-hand skull (a restarted cycle
        // would light the left-hand one first).
        co_await s.Until(t0 + 6000);
        EXPECT_EQ(LitSkull(), 0);
        EXPECT_EQ(Form12->pb->Position(), 33);
        co_await s.Until(t0 + 6150);
        EXPECT_EQ(LitSkull(), 5);

        // (84 - 30) / 3 = 18 raises after the resume, on the upload timer's own phase.
        co_await s.Until(t0 + 11725);
        EXPECT_EQ(Form12->pb->Position(), 81);
        EXPECT_TRUE(s.Shown(Form12));
        co_await s.Until(t0 + 11910);
        EXPECT_FALSE(s.Shown(Form12));
        EXPECT_EQ(s.TopModal(), Form13);
        EXPECT_EQ(Form12->pb->Position(), 0);
        EXPECT_TRUE(s.Errors().empty());
    });
}

TEST(Emission, CommandTypedAgainDuringARunBringsTheWindowForwardUndisturbed)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        co_await EmitVirus(s);
        const std::int64_t t0 = s.Now();

        // The FBI menu's UNIX MODE opens the console again halfway through a skull step.
        co_await s.Until(t0 + 2175);
        Form11->Show();
        co_await EmitVirus(s);
        EXPECT_EQ(Form11->Edit1->Text(), "");
        EXPECT_FALSE(s.Shown(Form11));
        EXPECT_TRUE(s.Shown(Form12));
        EXPECT_TRUE(Form12->Active());
        EXPECT_EQ(Form12->pb->Position(), 18);

        // Same phase as before: the left-hand skull lights at 2250 ms, not 150 ms
        // after the second command.
        co_await s.Until(t0 + 2260);
        EXPECT_EQ(LitSkull(), 3);
        co_await s.Until(t0 + 9625);
        EXPECT_EQ(Form12->pb->Position(), 81);
        co_await s.Until(t0 + 9810);
        EXPECT_EQ(s.TopModal(), Form13);
        EXPECT_TRUE(s.Errors().empty());
    });
}
