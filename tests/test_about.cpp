// The about window on the stage: opened from the control panel's ABOUT
// button, it spells out its heading, then raises and lowers its plaques.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include "road.h"
#include "stage.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

namespace {

// The heading's letters, dots and "?", then the maker's plaque: the order in
// which the credits reveal them.
std::vector<ui::TGraphicControl*> RevealOrder()
{
    return {Form3->img,     Form3->Image2,  Form3->Image3,  Form3->Image4,  Form3->Image5,  Form3->Image6,
            Form3->Image7,  Form3->Image8,  Form3->Image9,  Form3->Image10, Form3->Image11, Form3->Image12,
            Form3->Image21, Form3->Image22, Form3->Image23, Form3->Label1,  Form3->Image13};
}

// How many of the reveal order are shown; -1 unless they are exactly the
// first ones.
int Revealed()
{
    const auto order = RevealOrder();
    int n = 0;
    while (n < static_cast<int>(order.size()) && order[n]->Visible())
        ++n;
    for (size_t i = n; i < order.size(); ++i)
        if (order[i]->Visible())
            return -1;
    return n;
}

// The plaque the audience sees: the highest one shown (13 to 20), 0 for none.
int PlaqueOnTop()
{
    const std::vector<ui::TImage*> plaques = {Form3->Image13, Form3->Image14, Form3->Image15, Form3->Image16,
                                              Form3->Image17, Form3->Image18, Form3->Image19, Form3->Image20};
    for (int i = 7; i >= 0; --i)
        if (plaques[i]->Visible())
            return 13 + i;
    return 0;
}

}  // namespace

// Letter by letter every 111 ms, the maker's plaque at the seventeenth tick,
// and from the eighteenth the plaques rise to the cellist's and fall back in
// a 17-step cycle of 700 ms steps, until a click elsewhere stops them. The
// notice board and the title's white frame are as designed.
TEST(AboutWindow, RevealsTheHeadingThenCyclesThePlaques)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        co_await s.Click(Form2->Image5);
        const std::int64_t t0 = s.Now();
        EXPECT_TRUE(s.Shown(Form3));
        EXPECT_EQ(Revealed(), 0);
        EXPECT_TRUE(Form3->Image1->Visible());

        for (int k = 1; k <= 17; ++k) {
            co_await s.Until(t0 + 111 * k - 1);
            EXPECT_EQ(Revealed(), k - 1) << "just before tick " << k;
            co_await s.After(1);
            EXPECT_EQ(Revealed(), k) << "at tick " << k;
        }
        co_await s.Until(t0 + 18 * 111);
        EXPECT_TRUE(Form3->Timer2->Enabled());
        co_await s.After(111);
        EXPECT_FALSE(Form3->Timer1->Enabled());

        const std::int64_t p0 = t0 + 18 * 111;
        const int onTop[17] = {13, 13, 14, 15, 16, 17, 18, 19, 20, 19, 18, 17, 16, 15, 14, 13, 13};
        for (int j = 1; j <= 20; ++j) {
            co_await s.Until(p0 + 700 * j + 350);
            EXPECT_EQ(PlaqueOnTop(), onTop[j % 17]) << "plaque step " << j;
            EXPECT_EQ(Revealed(), 17);
        }

        // A click on the control panel stops the plaques where they are.
        co_await s.Click(Form2->Label1);
        const int frozen = PlaqueOnTop();
        co_await s.After(3000);
        EXPECT_EQ(PlaqueOnTop(), frozen);
        EXPECT_FALSE(Form3->Timer2->Enabled());

        const std::vector<std::string> board = Form3->Memo1->Lines();
        EXPECT_EQ(board.size(), 22u);
        if (board.size() == 22) {
            EXPECT_EQ(board[12], std::string(40, ' ') + "DRAVO");
            EXPECT_EQ(board[21], "  ");
        }

        // The frame is white wherever it runs, over the picture or the blue;
        // inside it the blue is left alone.
        const QImage client = s.ClientSnapshot(Form3);
        const QColor white(0xFF, 0xFF, 0xFF), blue(0, 0, 0xFF);
        for (QPoint p : {QPoint(16, 150), QPoint(250, 48), QPoint(496, 150), QPoint(250, 288)})
            EXPECT_EQ(client.pixelColor(p), white) << p.x() << "," << p.y();
        EXPECT_EQ(client.pixelColor(494, 150), blue);
        EXPECT_EQ(client.pixelColor(250, 286), blue);
    });
}

// A click on the control panel freezes the credits where they are; ABOUT
// again only brings them to the front. Closing them takes the ABOUT button
// away.
TEST(AboutWindow, AClickOnThePanelFreezesTheRevealAndClosingRemovesTheButton)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        co_await s.Click(Form2->Image5);
        co_await s.After(5 * 111 + 50);
        EXPECT_EQ(Revealed(), 5);

        co_await s.Click(Form2->Label1);
        EXPECT_FALSE(Form3->Active());
        co_await s.After(3000);
        EXPECT_EQ(Revealed(), 5);
        EXPECT_FALSE(Form3->Timer1->Enabled());
        EXPECT_FALSE(Form3->Timer2->Enabled());

        co_await s.Click(Form2->Image5);
        EXPECT_TRUE(Form3->Active());
        co_await s.After(3000);
        EXPECT_EQ(Revealed(), 5);

        co_await s.CloseBox(Form3);
        EXPECT_FALSE(s.Shown(Form3));
        EXPECT_FALSE(Form2->Image4->Visible());
        EXPECT_FALSE(Form2->Image5->Visible());
        EXPECT_EQ(s.TopModal(), Form2);
    });
}
