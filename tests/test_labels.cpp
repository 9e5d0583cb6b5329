// Every label of every window, set in its stand-in face, against the box it
// was laid out for: the windows are fixed layouts, so a label that comes out
// wider than its design runs into its neighbours or off the window's edge.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "stage.h"
#include "ui/faces.h"
#include "windows/unit11.h"
#include "windows/unit13.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit7.h"
#include "windows/unit8.h"
#include "windows/unit9.h"

using namespace ui;

namespace {

struct DesignedLabel {
    const char* name;
    TLabel* (*label)();
    int width, height;                 // the box the window was laid out for
    TControl* (*box)();                // the group box it stands in; none: the window
    const char* designText = nullptr;  // the designed text, where a handler replaces it at start
};

// The macros take a window's and a control's names, which cannot be
// parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define L(form, label) #form "." #label, [] { return form->label; }
#define IN(form, box) [] { return static_cast<TControl*>(form->box); }
// NOLINTEND(bugprone-macro-parentheses)

// The label as its window is made (texts set later by handlers are not in it).
const DesignedLabel kLabels[] = {
    {L(Form2, Label1), 129, 15, nullptr},
    {L(Form2, Label3), 19, 15, IN(Form2, GroupBox1)},
    {L(Form2, Label4), 37, 15, IN(Form2, GroupBox1)},
    {L(Form2, Label2), 113, 15, IN(Form2, GroupBox2)},
    {L(Form2, Label5), 65, 15, IN(Form2, GroupBox2)},
    {L(Form2, Label6), 396, 13, IN(Form2, GroupBox2)},
    {L(Form2, Label7), 387, 13, IN(Form2, GroupBox2)},
    {L(Form2, Label8), 390, 13, IN(Form2, GroupBox2)},
    {L(Form2, Label9), 373, 13, IN(Form2, GroupBox2)},
    {L(Form3, Label1), 20, 40, nullptr},
    {L(Form3, Label2), 142, 19, nullptr},
    {L(Form4, Label1), 134, 21, nullptr},
    {L(Form4, Label2), 176, 21, nullptr},
    {L(Form4, Label3), 178, 21, nullptr},
    {L(Form4, Label4), 372, 31, nullptr},
    {L(Form4, Label5), 80, 21, nullptr},
    {L(Form4, Label6), 93, 21, nullptr},
    {L(Form4, Label7), 133, 21, nullptr},
    {L(Form4, Label8), 134, 21, nullptr},
    {L(Form4, Label9), 93, 21, nullptr},
    {L(Form4, Label10), 133, 21, nullptr},
    {L(Form4, Label11), 176, 21, nullptr},
    {L(Form4, Label12), 178, 21, nullptr},
    {L(Form4, Label13), 104, 21, nullptr},
    {L(Form5, Label1), 344, 23, nullptr},
    {L(Form5, Label2), 254, 16, nullptr},
    {L(Form6, Label1), 350, 27, nullptr},
    {L(Form6, Label2), 80, 17, nullptr},
    {L(Form6, Label3), 39, 17, nullptr},
    {L(Form6, Label4), 42, 17, nullptr},
    {L(Form7, Label1), 46, 19, nullptr},
    {L(Form7, Label2), 361, 19, nullptr},
    {L(Form7, Label3), 417, 19, nullptr},
    {L(Form7, Label4), 180, 27, nullptr},
    {L(Form8, Label1), 6, 26, nullptr},
    {L(Form9, Label1), 349, 22, nullptr},
    {L(Form13, Label1), 122, 22, nullptr},
    {L(Form13, Label2), 97, 22, nullptr},
    {L(Form13, Label3), 54, 22, nullptr},
    {L(Form13, Label4), 72, 22, nullptr},
    {L(Form13, Label5), 72, 22, nullptr},
    {L(Form13, Label6), 118, 22, nullptr},
    {L(Form13, Label7), 28, 31, nullptr},
    {L(Form13, Label8), 163, 22, nullptr},
    {L(Form13, Label9), 5, 22, nullptr, ""},
    {L(Form13, Label10), 135, 22, nullptr},
    {L(Form13, Label11), 183, 22, nullptr},
    {L(Form13, Label12), 256, 22, nullptr},
    {L(Form13, Label13), 50, 22, nullptr},
    {L(Form13, Label14), 5, 22, nullptr, ""},
    {L(Form13, Label15), 298, 64, nullptr},
    {L(Form13, Label16), 411, 15, nullptr},
    {L(Form13, Label17), 200, 13, nullptr},
    {L(Form13, Label18), 317, 13, nullptr},
};

#undef L
#undef IN

// How far a stand-in face may differ from the designed one. Wider runs into
// the next control or off the window: a few pixels, a little more on long
// lines. Narrower only leaves room: up to a twelfth. A line may be a tenth
// taller, where the stand-in's ascent and descent exceed its em.
int WiderSlack(int designed)
{
    return std::max(4, designed / 50);
}
int NarrowerSlack(int designed)
{
    return std::max(4, designed / 12);
}
int HeightSlack(int designed)
{
    return std::max(3, designed / 10);
}

// The ink of the label's text drawn unclipped where the label draws it.
QRect Ink(const TLabel* label)
{
    const QFont font = ToQFont(label->Font());
    const int margin = 64;
    QImage image(label->Width() + 2 * margin, label->Height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(margin, margin, label->Width(), label->Height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromStdString(label->Caption()));
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x - margin, y - margin, 1, 1);
    return ink;
}

}  // namespace

TEST(Labels, EveryLabelFitsTheBoxItWasLaidOutFor)
{
    Stage s;
    for (const DesignedLabel& d : kLabels) {
        TLabel* label = d.label();
        if (d.designText)
            label->SetCaption(d.designText);
        const int room = d.box ? d.box()->Width() : label->Form()->ClientWidth();
        SCOPED_TRACE(d.name);
        EXPECT_LE(label->Width(), d.width + WiderSlack(d.width)) << "wider than designed";
        EXPECT_GE(label->Width(), d.width - NarrowerSlack(d.width)) << "narrower than designed";
        EXPECT_LE(std::abs(label->Height() - d.height), HeightSlack(d.height)) << "height " << label->Height();
        EXPECT_LE(label->Left() + label->Width(), room) << "runs past the edge of its window or box";
        const QRect ink = Ink(label);
        if (!ink.isNull()) {
            EXPECT_GE(ink.left(), 0) << "ink starts left of the label";
            EXPECT_LT(ink.right(), label->Width() + 1) << "ink ends past the label";
            EXPECT_LE(label->Left() + ink.right(), room) << "ink runs past the edge";
        }
    }
}

namespace {

// The white ink inside a control's rectangle, its border left out.
QRect WhiteInk(const QImage& client, const TControl* c)
{
    QRect ink;
    for (int y = c->ClientTop() + 2; y < c->ClientTop() + c->Height() - 2; ++y)
        for (int x = c->ClientLeft() + 2; x < c->ClientLeft() + c->Width() - 2; ++x)
            if (client.pixel(x, y) == qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

// "System" is a bitmap face of one size: the console's 12-pixel command field
// and its 16-pixel prompt show the same letters.
TEST(Faces, TheConsoleCommandIsSetInTheSameLettersAsItsPrompt)
{
    Stage s;
    s.Run([&]() -> Script {
        Form11->Show();
        co_await s.Type(Form11->Edit1, "command??");
        co_await s.Focus(Form11->Memo1);  // no caret in the field
        co_await s.After(50);
        const QImage client = s.ClientSnapshot(Form11);
        const QRect typed = WhiteInk(client, Form11->Edit1), prompt = WhiteInk(client, Form11->Memo2);
        EXPECT_EQ(typed.size(), prompt.size()) << "field " << typed.width() << " x " << typed.height() << ", prompt "
                                               << prompt.width() << " x " << prompt.height();
    });
}

namespace {

// A text set in a face, black on white, with a margin of 4 pixels.
QImage SetInk(const TFont& font, const QString& text)
{
    const QFont f = ToQFont(font);
    const QFontMetrics fm(f);
    QImage image(fm.horizontalAdvance(text) + 8, fm.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(4, 4 + fm.ascent(), text);
    p.end();
    return image;
}

// The separate blots of ink of a text set in a face: touching pixels (also
// corner to corner) make one blot.
int InkBlots(const TFont& font, const QString& text)
{
    QImage image = SetInk(font, text);
    int blots = 0;
    std::vector<QPoint> todo;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            ++blots;
            todo.push_back({x, y});
            image.setPixel(x, y, qRgb(255, 255, 255));
            while (!todo.empty()) {
                const QPoint q = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint n(q.x() + dx, q.y() + dy);
                        if (image.rect().contains(n) && image.pixel(n) != qRgb(255, 255, 255)) {
                            image.setPixel(n, qRgb(255, 255, 255));
                            todo.push_back(n);
                        }
                    }
            }
        }
    return blots;
}

}  // namespace

// The console's notice is set in the bold "System" face, 16 pixels: the
// stars around "Unauthrized access" stay three stars each, the dots of a
// colon two.
TEST(Faces, TheSystemFaceKeepsEveryStarApart)
{
    Stage s;
    const TFont notice{"System", 16, true};
    EXPECT_EQ(InkBlots(notice, QStringLiteral("***")), 3);
    EXPECT_EQ(InkBlots(notice, QStringLiteral("*** ***")), 6);
    EXPECT_EQ(InkBlots(notice, QStringLiteral(":")), 2);
}

namespace {

int InkPixels(const TFont& font, const QString& text)
{
    const QImage image = SetInk(font, text);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

struct BoldCase {
    const char* face;
    int height;
};
const BoldCase kBold[] = {
    {"ＭＳ ゴシック", 15},
    {"ＭＳ ゴシック", 64},
    {"ＭＳ Ｐゴシック", 19},
    {"ＭＳ Ｐゴシック", 66},
};

}  // namespace

// The Japanese faces have no bold of their own; bold text must still come out
// heavier than regular at every height, the trace window's 64-pixel
// "WARNING!!" included.
TEST(Faces, BoldIsHeavierThanRegularAtEveryHeight)
{
    Stage s;
    for (const BoldCase& c : kBold) {
        const int regular = InkPixels(TFont{c.face, c.height, false}, QStringLiteral("WARNING!!"));
        const int bold = InkPixels(TFont{c.face, c.height, true}, QStringLiteral("WARNING!!"));
        EXPECT_GT(bold, regular * 5 / 4) << c.face << " " << c.height << " px: bold " << bold << ", regular "
                                         << regular;
    }
}
