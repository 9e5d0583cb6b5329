// The agent search window on the stage: the record cards flipping past in the
// frame, "DOESN'T EXSIST", and searches cut short by a close or a second press.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QString>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit4.h"
#include "windows/unit7.h"

namespace {

// A frame picture as built into the program.
QImage Picture(const ui::TImage* image)
{
    return QImage(QStringLiteral(":/pictures/") + QString::fromLatin1(image->GetPicture().name));
}

// Whether the frame's upper part, above the line where "DOESN'T EXSIST"
// appears, shows this picture pixel for pixel.
bool FrameShows(const QImage& client, const QImage& picture)
{
    const ui::TImage* frame = Form7->Image9;
    for (int y = 0; y < Form7->Label4->Top() - frame->Top(); ++y)
        for (int x = 0; x < frame->Width(); ++x)
            if ((client.pixel(frame->Left() + x, frame->Top() + y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

// What the audience sees in the frame, read from the screen: the blank panel,
// one of the record cards, or the window's own colour ("?" for anything else);
// and "+result" while "DOESN'T EXSIST" shows.
std::string Frame(Stage& s)
{
    const QImage client = s.ClientSnapshot(Form7);
    const std::pair<const ui::TImage*, const char*> pictures[] = {
        {Form7->Image9, "blank"},  {Form7->Image2, "card 1"}, {Form7->Image3, "card 2"}, {Form7->Image4, "card 3"},
        {Form7->Image5, "card 4"}, {Form7->Image6, "card 5"}, {Form7->Image7, "card 6"}, {Form7->Image8, "card 7"}};
    QImage colour(Form7->Image9->Width(), Form7->Image9->Height(), QImage::Format_RGB32);
    colour.fill(QColor(0xC0, 0xC0, 0xC0));
    std::string frame = FrameShows(client, colour) ? "colour" : "?";
    for (const auto& [image, name] : pictures)
        if (FrameShows(client, Picture(image)))
            frame = name;
    return Form7->Label4->Visible() ? frame + "+result" : frame;
}

// The frame after each step of a search that starts with no card shown.
const char* const kFrameAfterStep[45] = {
    "colour",                                                                          // 0
    "card 1", "card 2", "card 3",       "card 4",       "card 5", "card 6", "card 7",  // 1-7
    "card 7", "card 6", "card 5",       "card 4",       "card 3", "card 2", "card 1",  // 8-14
    "card 2", "card 3", "card 4",       "card 5",       "card 6", "card 7",            // 15-20
    "card 7", "card 6", "card 5",       "card 4",       "card 3", "card 2", "card 1",  // 21-27
    "colour",                                                                          // 28
    "card 2", "card 3", "card 4",       "card 5",       "card 6", "card 7",            // 29-34
    "card 7", "card 6", "card 5",       "card 4",       "card 3", "card 2",            // 35-40
    "colour", "blank",  "blank+result", "blank+result",                                // 41-44
};

}  // namespace

// The first search runs steps 1 to 44 (the result at 2.15 s); every later one
// starts with an idle tick and so runs one tick later. The name typed makes no
// difference, and the NAME field takes at most 30 characters.
TEST(AgentSearch, FirstAndLaterSearchesPlayTheSameCards)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        co_await s.Click(Form4->Label8);
        EXPECT_TRUE(s.Shown(Form7));
        EXPECT_EQ(Frame(s), "blank");
        EXPECT_EQ(s.FocusedControl(), Form7->Edit1);

        for (int search = 0; search < 3; ++search) {
            SCOPED_TRACE("search " + std::to_string(search + 1));
            if (search == 1)
                co_await s.Type(Form7->Edit1, "Fox William Mulder of the X-Files unit");
            co_await s.Press(Form7->Image11);
            EXPECT_FALSE(Form7->Image11->Visible());
            EXPECT_TRUE(Form7->Image10->Visible());
            co_await s.Release(Form7->Image11);
            EXPECT_TRUE(Form7->Image11->Visible());
            EXPECT_TRUE(Form7->Timer1->Enabled());
            EXPECT_EQ(Frame(s), "colour") << "the blank panel and the result go at once";
            for (int step = search == 0 ? 1 : 0; step <= 44; ++step) {
                co_await s.After(50);
                EXPECT_EQ(Frame(s), kFrameAfterStep[step]) << "step " << step;
            }
            EXPECT_FALSE(Form7->Timer1->Enabled());
            co_await s.After(1000);
            EXPECT_EQ(Frame(s), "blank+result");
        }
        EXPECT_EQ(Form7->Edit1->Text(), "Fox William Mulder of the X-Fi");
    });
}

// A search cut short -- by closing the window, or by a second press of SEARCH --
// goes on from where it stopped when SEARCH is pressed again (for a close) or
// at once (for a press, without restarting), and ends with what its remaining
// steps leave: the usual result, the result on the window's colour, or nothing.
// The search after it is a full one again.
struct Interruption {
    const char* name;
    bool byClose;  // close and reopen from the menu, then SEARCH; or SEARCH again
    int atStep;
    const char* frameAtResume;
    const char* frameAtEnd;
};

void PrintTo(const Interruption& c, std::ostream* os)
{
    *os << c.name;
}

class AgentSearchInterrupted : public testing::TestWithParam<Interruption> {};

TEST_P(AgentSearchInterrupted, ResumesAndEndsWithWhatIsLeft)
{
    const Interruption& c = GetParam();
    Stage s;
    s.Run([&]() -> Script {
        co_await LogInToTheFbiMenu(s);
        co_await s.Click(Form4->Image2);
        co_await s.Click(Form7->Image11);
        co_await s.After(50 * c.atStep);
        EXPECT_EQ(Frame(s), kFrameAfterStep[c.atStep]);

        if (c.byClose) {
            co_await s.CloseBox(Form7);
            EXPECT_FALSE(s.Shown(Form7));
            EXPECT_FALSE(Form7->Timer1->Enabled());
            co_await s.After(1000);
            co_await s.Click(Form4->Image2);
            EXPECT_TRUE(s.Shown(Form7));
            EXPECT_EQ(Frame(s), "blank") << "every opening shows the blank panel";
        }
        co_await s.Click(Form7->Image11);
        EXPECT_EQ(Frame(s), c.frameAtResume);

        const int left = 44 - c.atStep;
        co_await s.After(50 * left - 1);
        EXPECT_TRUE(Form7->Timer1->Enabled());
        co_await s.After(1);
        EXPECT_FALSE(Form7->Timer1->Enabled()) << "ends at step 44, not restarted";
        EXPECT_EQ(Frame(s), c.frameAtEnd);

        co_await s.Click(Form7->Image11);
        co_await s.After(45 * 50 - 1);
        EXPECT_TRUE(Form7->Timer1->Enabled());
        co_await s.After(1);
        EXPECT_FALSE(Form7->Timer1->Enabled());
        EXPECT_EQ(Frame(s), "blank+result") << "the next search is a full one";
    });
}

const Interruption kInterruptions[] = {
    {"ClosedMidway", true, 20, "card 7", "blank+result"},
    {"ClosedAtTheBlankPanel", true, 42, "colour", "colour+result"},
    {"ClosedAtTheResult", true, 43, "colour", "colour"},
    {"PressedMidway", false, 20, "card 7", "blank+result"},
    {"PressedAtTheBlankPanel", false, 42, "colour", "colour+result"},
    {"PressedAtTheResult", false, 43, "colour", "colour"},
};

INSTANTIATE_TEST_SUITE_P(Searches, AgentSearchInterrupted, testing::ValuesIn(kInterruptions),
                         [](const testing::TestParamInfo<Interruption>& param) {
    return std::string(param.param.name);
});
