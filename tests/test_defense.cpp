// The Defense department window on the stage: what a Pentagon login shows,
// and how DISCONNECT takes the prankster back to the login window.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit2.h"

namespace {

// The classification notice blinks from the program's start, one second on
// and two off; it is on from creation until the first tick.
bool NoticeShownAt(std::int64_t t)
{
    const std::int64_t n = t / 1000;
    return n == 0 || n % 3 == 1;
}

}  // namespace

TEST(DefenseWindow, NoticeBlinksFromTheStartWhetherShownOrNot)
{
    Stage s;
    s.Run([&]() -> Script {
        for (std::int64_t t = 500; t <= 7500; t += 1000) {
            co_await s.Until(t);
            EXPECT_EQ(Form10->Image6->Visible(), NoticeShownAt(t)) << "at " << t << " ms";
        }
        EXPECT_FALSE(s.Shown(Form10));
    });
}

// Two Pentagon logins. The window opens with the file list and the notice
// in its blink; DOWNLOAD only presses; DISCONNECT, released off the button,
// blinks it and closes the window at the tenth step (one step later on the
// second visit, and with the right mouse button just the same). The list
// keeps its selection and scroll position; it shows nine whole rows.
TEST(DefenseWindow, VisitsFromThePentagonLogin)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await PickTarget(s, TForm2::kPentagon);
        co_await LogIn(s);
        co_await s.After(9000);
        EXPECT_EQ(s.TopModal(), Form10);
        co_await s.After(500);
        EXPECT_EQ(Form10->Image6->Visible(), NoticeShownAt(s.Now()));

        const std::vector<size_t> lengths = {29, 27, 27, 25, 23, 32, 30, 24, 28, 11, 17, 33, 21, 33};
        EXPECT_EQ(Form10->ListBox1->Count(), 14);
        for (int i = 0; i < Form10->ListBox1->Count() && i < 14; ++i)
            EXPECT_EQ(Form10->ListBox1->Item(i).size(), lengths[i]) << Form10->ListBox1->Item(i);
        co_await s.Click(Form10->ListBox1);  // the middle of the box: the fifth row
        EXPECT_EQ(Form10->ListBox1->ItemIndex(), 4);
        for (int i = 0; i < 9; ++i)
            co_await s.Key(Form10->ListBox1, ui::VK_DOWN);
        EXPECT_EQ(Form10->ListBox1->ItemIndex(), 13);
        EXPECT_EQ(Form10->ListBox1->TopIndex(), 5);

        co_await s.Press(Form10->Image5);
        EXPECT_FALSE(Form10->Image5->Visible());
        co_await s.After(2000);
        EXPECT_FALSE(Form10->Image5->Visible());
        co_await s.Release(Form10->Image5);
        EXPECT_TRUE(Form10->Image5->Visible());
        EXPECT_EQ(s.TopModal(), Form10);

        co_await s.Press(Form10->Image3);
        EXPECT_FALSE(Form10->Image3->Visible());
        co_await s.Release(Form10->Image3, ui::TMouseButton::mbLeft, -80, 10);
        EXPECT_FALSE(Form10->Image3->Visible());  // raised again by the blink, not the release
        for (int k = 1; k <= 9; ++k) {
            co_await s.After(16);
            EXPECT_EQ(Form10->Image3->Visible(), k % 2 == 1) << "blink step " << k;
            EXPECT_EQ(s.TopModal(), Form10);
        }
        co_await s.After(16);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_FALSE(s.Shown(Form10));
        EXPECT_FALSE(Form10->Timer1->Enabled());
        EXPECT_TRUE(Form10->Image3->Visible());
        EXPECT_TRUE(Form1->Enabled());

        // The fields still hold the login; this time the sequence takes ten steps.
        co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
        co_await s.After(10000);
        EXPECT_EQ(s.TopModal(), Form10);
        EXPECT_TRUE(Form10->Image3->Visible());
        EXPECT_EQ(Form10->ListBox1->ItemIndex(), 13);
        EXPECT_EQ(Form10->ListBox1->TopIndex(), 5);
        co_await s.After(5000);
        EXPECT_EQ(s.TopModal(), Form10);

        co_await s.Click(Form10->Image3, ui::TMouseButton::mbRight);
        co_await s.After(160);
        EXPECT_EQ(s.TopModal(), Form10);
        EXPECT_TRUE(Form10->Image3->Visible());
        co_await s.After(16);
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_TRUE(s.Errors().empty());
    });
}
