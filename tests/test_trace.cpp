// The trace window: the warning, the values revealed under the countdown,
// the prankster's own e-mail and phone, and the end of the program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit12.h"
#include "windows/unit13.h"
#include "windows/unit2.h"

using namespace ui;

TEST(Trace, RevealsALineEveryTwoSecondsUnderTheCountdownAndEndsTheProgramAt15s)
{
    Stage s;
    s.Run([&]() -> Script {
        Form2->Edit3->SetText("prankster@example.org");
        Form2->Edit4->SetText("03-1234-5678");
        Form12->Show();  // the upload hands over to the trace window at 9.8 s
        const std::int64_t shown = s.Now() + 9800;

        // "WARNING!!" is there at the show, then lit for one 20 ms tick in three.
        for (std::int64_t t = 10; t < 400; t += 20) {
            co_await s.Until(shown + t);
            const std::int64_t ticks = t / 20;
            EXPECT_EQ(Form13->Label15->Visible(), ticks == 0 || ticks % 3 == 1) << "at " << t << " ms";
        }
        EXPECT_EQ(s.TopModal(), Form13);

        TLabel* const values[6] = {Form13->Label9,  Form13->Label10, Form13->Label11,
                                   Form13->Label12, Form13->Label13, Form13->Label14};
        for (int second = 0; second <= 14; ++second) {
            co_await s.Until(shown + second * 1000 + 500);
            EXPECT_EQ(Form13->Label7->Caption(), std::to_string(14 - second)) << "at " << second << ".5 s";
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(values[i]->Visible(), second >= 2 * (i + 1))
                    << "Label" << 9 + i << " at " << second << ".5 s";
            EXPECT_FALSE(s.Ended()) << "at " << second << ".5 s";
        }
        EXPECT_EQ(Form13->Label9->Caption(), "prankster@example.org");
        EXPECT_EQ(Form13->Label14->Caption(), "03-1234-5678");
        EXPECT_EQ(Form13->Label12->Caption(), "Federal bureau of Investigation");
        EXPECT_EQ(Form13->Label13->Caption(), "Japan");
        EXPECT_FALSE(Form13->Timer1->Enabled());  // the reveal stopped itself at 14 s

        co_await s.Until(shown + 14990);
        EXPECT_FALSE(s.Ended());  // "0" stays up for a whole second
        co_await s.Until(shown + 15010);
        EXPECT_TRUE(s.Ended());
        EXPECT_EQ(s.EndedAt(), shown + 15000);
        EXPECT_TRUE(s.Errors().empty());
    });
}

// The e-mail and phone are read from the control panel when the trace window
// appears, and shown as labels show text: "&" underlines the next character.
struct Traced {
    const char* name;
    std::string email, phone;  // typed in the control panel
    std::string emailShownAs;  // a caption without "&" that looks the same width
    friend void PrintTo(const Traced& t, std::ostream* os) { *os << t.name; }
};

class TraceValues : public testing::TestWithParam<Traced> {};

TEST_P(TraceValues, ComeFromTheControlPanelAsItStandsAtTheShow)
{
    const Traced& c = GetParam();
    Stage s;
    s.Run([&]() -> Script {
        Form2->Edit3->SetText(c.email);
        Form2->Edit4->SetText(c.phone);
        Form12->Show();
        const std::int64_t shown = s.Now() + 9800;

        co_await s.Until(shown + 100);
        Form2->Edit3->SetText("changed@after.the.show");  // too late: the labels keep the old value
        Form2->Edit4->SetText("000");

        co_await s.Until(shown + 12500);
        EXPECT_TRUE(Form13->Label9->Visible());
        EXPECT_TRUE(Form13->Label14->Visible());
        EXPECT_EQ(Form13->Label9->Caption(), c.email);
        EXPECT_EQ(Form13->Label14->Caption(), c.phone);

        const int width = Form13->Label9->Width();
        if (c.email.empty()) {
            EXPECT_LE(width, 5);
        }
        if (c.email.size() > 40) {  // grows to the right, past the window's edge
            EXPECT_GT(Form13->Label9->Left() + width, Form13->ClientWidth());
        }
        if (c.emailShownAs != c.email) {
            Form13->Label9->SetCaption(c.emailShownAs);
            EXPECT_EQ(width, Form13->Label9->Width()) << "the \"&\" takes no room";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Trace, TraceValues,
                         testing::Values(Traced{"Defaults", "unknown", "unknown", "unknown"},
                                         Traced{"Empty", "", "", ""},
                                         Traced{"Long", "the.prankster.with.a.very.long.address@mail.example.org",
                                                "+81-3-1234-5678 ext. 9999 (ask for the night desk)",
                                                "the.prankster.with.a.very.long.address@mail.example.org"},
                                         Traced{"Ampersand", "pr&ank@example.org", "03&1234", "prank@example.org"}),
                         [](const testing::TestParamInfo<Traced>& param) { return std::string(param.param.name); });
