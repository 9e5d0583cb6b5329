// The classic desktop's look where a window shows it: the flat borders of
// the controls of windows whose 3-D look is off, the standard progress bar,
// the caption boxes and the caption's bold letters, the server list's selection on the panel's first show.
#include <gtest/gtest.h>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <set>
#include <vector>

#include "road.h"
#include "stage.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/minimisedbar.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit8.h"
#include "windows/unit9.h"

namespace {

const QColor kFrameInk(0, 0, 0);  // the window-frame colour of the classic scheme

struct FlatCase {
    const char* name;
    ui::TForm* (*form)();
    ui::TWinControl* (*control)();
};

// Controls of windows with the 3-D look off, on backgrounds where a border in
// any other colour than the window frame's shows: white text on black, on blue.
const FlatCase kFlat[] = {
    {"console notice", [] { return static_cast<ui::TForm*>(Form11); },
     []() -> ui::TWinControl* { return Form11->Memo1; }},
    {"console prompt", [] { return static_cast<ui::TForm*>(Form11); },
     []() -> ui::TWinControl* { return Form11->Memo2; }},
    {"console command", [] { return static_cast<ui::TForm*>(Form11); },
     []() -> ui::TWinControl* { return Form11->Edit1; }},
    {"about notice board", [] { return static_cast<ui::TForm*>(Form3); },
     []() -> ui::TWinControl* { return Form3->Memo1; }},
    {"server list", [] { return static_cast<ui::TForm*>(Form2); },
     []() -> ui::TWinControl* { return Form2->ComboBox1; }},
};

}  // namespace

// A flat border is one pixel in the window-frame colour all round, whatever
// the colour of the control's text.
TEST(Look, FlatBordersAreDrawnInTheWindowFrameColour)
{
    Stage s;
    s.Run([&]() -> Script {
        for (const FlatCase& c : kFlat) {
            c.form()->Show();
            co_await s.After(20);
            const QImage client = s.ClientSnapshot(c.form());
            const ui::TWinControl* w = c.control();
            const int l = w->Left(), t = w->Top(), r = l + w->Width() - 1, b = t + w->Height() - 1;
            const int mx = (l + r) / 2, my = (t + b) / 2;
            for (QPoint p : {QPoint(mx, t), QPoint(mx, b), QPoint(l, my), QPoint(r - 1, b), QPoint(l + 1, t)})
                EXPECT_EQ(client.pixelColor(p), kFrameInk) << c.name << " at " << p.x() << "," << p.y();
            c.form()->Hide();
        }
    });
}

namespace {

// The highlight's runs along a row of a bar's inside, left to right.
struct Run {
    int from, width;
};
std::vector<Run> HighlightRuns(const QImage& client, const ui::TControl* bar, int y)
{
    const QColor highlight(0, 0, 0x80);
    std::vector<Run> runs;
    for (int x = bar->Left(); x < bar->Left() + bar->Width(); ++x) {
        if (client.pixelColor(x, y) != highlight)
            continue;
        if (!runs.empty() && runs.back().from + runs.back().width == x)
            ++runs.back().width;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

}  // namespace

// The standard bar: blocks two thirds of its inner height wide, two pixels of
// face apart, as many as reach the position (a part of one counts whole); the
// last one is cut by the border. Seen on the emitting window's bar (473 x 41
// at 160,376: blocks of 24 every 26 pixels from x 162) as it climbs by 9
// every three ticks, and on the analyzer's full bar (273 x 33 at 112,105:
// blocks of 19 every 21 pixels from x 114, the thirteenth cut to 17).
TEST(Look, TheStandardProgressBarGrowsInSeparateBlocks)
{
    struct Seen {
        int position, blocks;
    };
    const std::vector<Seen> climb = {{9, 2}, {18, 4}, {27, 5}, {36, 7}, {45, 9}, {54, 10}, {63, 12}, {72, 13}};
    Stage s;
    s.Run([&]() -> Script {
        Form12->Show();
        const ui::TProgressBar* bar = Form12->pb;
        for (const Seen& at : climb) {
            co_await s.After(350 * 3 + 10);
            EXPECT_EQ(bar->Position(), at.position);
            const QImage client = s.ClientSnapshot(Form12);
            const auto runs = HighlightRuns(client, bar, bar->Top() + bar->Height() / 2);
            EXPECT_EQ(static_cast<int>(runs.size()), at.blocks) << "position " << at.position;
            for (size_t k = 0; k < runs.size(); ++k) {
                EXPECT_EQ(runs[k].from, 162 + static_cast<int>(k) * 26)
                    << "position " << at.position << ", block " << k;
                EXPECT_EQ(runs[k].width, 24) << "position " << at.position << ", block " << k;
            }
            // Nothing of the highlight on the border, the inside from its first row to its last.
            EXPECT_TRUE(HighlightRuns(client, bar, 376 + 1).empty());
            EXPECT_FALSE(HighlightRuns(client, bar, 376 + 2).empty());
            EXPECT_FALSE(HighlightRuns(client, bar, 376 + 41 - 3).empty());
            EXPECT_TRUE(HighlightRuns(client, bar, 376 + 41 - 2).empty());
        }
        Form12->Hide();

        // At the top the blocks fill the bar; the border cuts the last.
        Form9->Show();
        Form9->Bar1->Show();
        Form9->Bar1->SetPosition(Form9->Bar1->Max());
        co_await s.After(20);
        const auto runs = HighlightRuns(s.ClientSnapshot(Form9), Form9->Bar1, 105 + 33 / 2);
        EXPECT_EQ(runs.size(), 13u);
        for (size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].from, 114 + static_cast<int>(k) * 21) << "block " << k;
            EXPECT_EQ(runs[k].width, k + 1 < runs.size() ? 19 : 17) << "block " << k;
        }
    });
}

namespace {

// The colours inside a caption box, its raised edges left out.
std::set<QRgb> GlyphInks(const QImage& frame, const QRect& box)
{
    std::set<QRgb> inks;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        for (int x = box.left() + 2; x < box.right() - 1; ++x)
            inks.insert(frame.pixel(x, y) & 0xFFFFFF);
    return inks;
}

}  // namespace

// The analyzer has a minimise box and no maximise box: its caption bar shows
// minimise, the maximise box greyed (grey glyph, embossed in white), then the
// close box; the caption text ends before them. The about window, with a
// close box only, shows no other box.
TEST(Look, AMinimiseBoxComesWithTheMaximiseBoxGreyed)
{
    Stage s;
    s.Run([&]() -> Script {
        Form9->Show();
        co_await s.After(20);
        const QImage frame = s.Snapshot(Form9);
        const ui::FormWindow* w = Form9->Window();
        const QRect close = w->CloseBoxRect(), max = w->MaxBoxRect(), min = w->MinBoxRect();
        EXPECT_EQ(max.right() + 3, close.left());  // two pixels apart
        EXPECT_EQ(min.right() + 1, max.left());    // side by side
        const QRgb black = 0x000000, grey = 0x808080, white = 0xFFFFFF, face = 0xC0C0C0;
        EXPECT_EQ(GlyphInks(frame, max), (std::set<QRgb>{face, grey, white}));
        EXPECT_EQ(GlyphInks(frame, min), (std::set<QRgb>{face, black}));
        EXPECT_EQ(GlyphInks(frame, close), (std::set<QRgb>{face, black}));
        // Left of the minimise box: the caption bar's blue, no box.
        const QColor bar = frame.pixelColor(min.left() - 3, min.center().y());
        EXPECT_GT(bar.blue(), 2 * bar.red()) << bar.name().toStdString();

        Form3->Show();
        co_await s.After(20);
        const QImage about = s.Snapshot(Form3);
        const QRect aboutMax = Form3->Window()->MaxBoxRect();
        const QColor there = about.pixelColor(aboutMax.center());
        EXPECT_GT(there.blue(), 2 * there.red()) << there.name().toStdString();
    });
}

namespace {

// The horizontal runs of the caption's white ink along each row of a caption
// bar, from past where the window's icon stands (16 pixels, from the bar's
// second column; its white is not the caption's) to where a minimise box
// would stand (its white edge neither): how many, and how many of them a
// single pixel wide.
struct Strokes {
    int runs = 0, thin = 0;
};
Strokes CaptionStrokes(const QImage& frame, const QRect& bar, int textRight)
{
    Strokes s;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        int run = 0;
        for (int x = bar.left() + 17; x <= textRight + 1; ++x) {
            if (x <= textRight && (frame.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                ++run;
            } else if (run > 0) {
                ++s.runs;
                s.thin += run == 1;
                run = 0;
            }
        }
    }
    return s;
}

}  // namespace

// Caption text is bold: its strokes are two pixels wide, as the letters' rows
// show: few of the ink's runs along a row are a single pixel (drawn regular,
// most of them are). Seen on captions of capitals, small letters and marks.
TEST(Look, CaptionLettersHaveStrokesTwoPixelsWide)
{
    const std::pair<const char*, ui::TForm* (*)()> windows[] = {
        {"control panel", [] { return static_cast<ui::TForm*>(Form2); }},
        {"FBI", [] { return static_cast<ui::TForm*>(Form4); }},
        {"who's online", [] { return static_cast<ui::TForm*>(Form6); }},
        {"download", [] { return static_cast<ui::TForm*>(Form8); }},
        {"analyzer", [] { return static_cast<ui::TForm*>(Form9); }},
        {"emitting", [] { return static_cast<ui::TForm*>(Form12); }},
    };
    Stage s;
    s.Run([&]() -> Script {
        for (const auto& [name, form] : windows) {
            form()->Show();
            co_await s.After(20);
            EXPECT_TRUE(form()->Active()) << name << ": the caption is drawn white while the window is active";
            const ui::FormWindow* w = form()->Window();
            const QRect bar = w->CaptionRect();
            const Strokes strokes = CaptionStrokes(s.Snapshot(form()), bar, w->MinBoxRect().left() - 3);
            EXPECT_GT(strokes.runs, 40) << name << ": the caption's ink";
            EXPECT_LT(strokes.thin * 4, strokes.runs)
                << name << ": " << strokes.thin << " of the caption's " << strokes.runs
                << " runs of ink along a row are one pixel wide: its strokes are thin";
            form()->Hide();
        }
    });
}

// The server list, first in the control panel's tab order, has the focus when
// the panel shows and its text selected, as when it is tabbed into; a click in
// it places the caret.
TEST(Look, TheServerListShowsItsTextSelectedWhenItGetsTheFocus)
{
    Stage s;
    s.Run([&]() -> Script {
        const auto selected = [] {
            auto* combo = static_cast<QComboBox*>(Form2->ComboBox1->Widget());
            return combo->lineEdit()->selectedText().toStdString();
        };
        co_await OpenControlPanel(s);
        EXPECT_EQ(s.FocusedControl(), Form2->ComboBox1);
        EXPECT_EQ(selected(), Form2->ComboBox1->Text());
        EXPECT_FALSE(Form2->ComboBox1->Text().empty());

        co_await s.Click(Form2->ComboBox1);
        EXPECT_EQ(selected(), "");
    });
}

// The picture buttons of the grey windows are grey outside their curved
// corners: the control panel's "I agree" and ABOUT, the refusal box's OK.
TEST(Look, PictureButtonsOnTheGreyWindowsHaveGreyCorners)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await OpenControlPanel(s);
        Form5->Show();
        co_await s.After(20);
        const std::pair<ui::TForm*, ui::TGraphicControl*> buttons[] = {
            {Form2, Form2->Image2}, {Form2, Form2->Image5}, {Form5, Form5->Image2}};
        for (const auto& [form, button] : buttons) {
            const QImage client = s.ClientSnapshot(form);
            const int l = button->Left(), t = button->Top(), r = l + button->Width() - 1, b = t + button->Height() - 1;
            for (QPoint p : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b), QPoint(l + 2, t + 1)})
                EXPECT_EQ(client.pixelColor(p), QColor(0xC0, 0xC0, 0xC0))
                    << form->Caption() << " at " << p.x() << "," << p.y();
        }
    });
}

// The analyzer minimised by its own box leaves a caption bar 160 pixels wide
// at the lower left of the work area: its icon and caption, the restore box,
// the maximise box greyed, the close box. Its run goes on. A click on the bar
// gives the window back where it stood; so does the next show; and the bar's
// close box closes the window.
TEST(Look, AMinimisedWindowLeavesACaptionBarThatRestoresIt)
{
    Stage s;
    s.Run([&]() -> Script {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        Form9->Show();
        co_await s.After(20);
        const QPoint place = Form9->Window()->geometry().topLeft();

        // Minimised during a run: the bar, and the run goes on.
        co_await s.Click(Form9->Button1);
        co_await s.MinimiseBox(Form9);
        co_await s.After(20);
        EXPECT_FALSE(s.Shown(Form9));
        EXPECT_EQ(Form9->Button1->Caption(), "stop");
        QWidget* bar = s.MinimisedBar(Form9);
        EXPECT_NE(bar, nullptr);
        if (!bar)
            co_return;
        EXPECT_EQ(bar->geometry(), QRect(area.left(), area.bottom() + 1 - bar->height(), 160, bar->height()));
        const ui::MinimisedBar* minimised = static_cast<ui::MinimisedBar*>(bar);
        const QImage look = bar->grab().toImage();
        EXPECT_EQ(GlyphInks(look, minimised->RestoreBoxRect()), (std::set<QRgb>{0xC0C0C0, 0x000000}));
        EXPECT_EQ(GlyphInks(look, minimised->MaxBoxRect()), (std::set<QRgb>{0xC0C0C0, 0x808080, 0xFFFFFF}));
        EXPECT_EQ(GlyphInks(look, minimised->CloseBoxRect()), (std::set<QRgb>{0xC0C0C0, 0x000000}));

        // A click on the bar: the window is back at its place, the bar gone.
        co_await s.ClickMinimised(Form9);
        co_await s.After(20);
        EXPECT_TRUE(s.Shown(Form9));
        EXPECT_EQ(s.MinimisedBar(Form9), nullptr);
        EXPECT_EQ(Form9->Window()->geometry().topLeft(), place);

        // The next show gives it back too.
        co_await s.MinimiseBox(Form9);
        co_await s.After(20);
        EXPECT_NE(s.MinimisedBar(Form9), nullptr);
        Form9->Show();
        co_await s.After(20);
        EXPECT_TRUE(s.Shown(Form9));
        EXPECT_EQ(s.MinimisedBar(Form9), nullptr);
        EXPECT_EQ(Form9->Window()->geometry().topLeft(), place);

        // The bar's close box closes the window: its close handler runs.
        co_await s.MinimiseBox(Form9);
        co_await s.After(20);
        bar = s.MinimisedBar(Form9);
        if (bar) {
            const QRect close = static_cast<ui::MinimisedBar*>(bar)->CloseBoxRect();
            co_await s.ClickMinimised(Form9, close.center().x(), close.center().y());
        }
        co_await s.After(20);
        EXPECT_EQ(s.MinimisedBar(Form9), nullptr);
        EXPECT_FALSE(Form9->Visible());
        EXPECT_EQ(Form9->Button1->Caption(), "process");
    });
}

namespace {

class TwoButtons : public ui::TForm {
public:
    TwoButtons()
        : TForm({.caption = "buttons",
                 .border = ui::TBorderStyle::bsSingle,
                 .icons = {},
                 .left = 100,
                 .top = 100,
                 .width = 200,
                 .height = 120,
                 .font = {},
                 .icon = {}})
    {
        First = Add<ui::TButton>(10, 10, 89, 33, "first")->Tab(0);
        Second = Add<ui::TButton>(10, 60, 89, 33, "second")->Tab(1);
        ui::Layer::RunCreate(this);
    }
    ui::TButton* First;
    ui::TButton* Second;
};

// The colours of a button's edge from its top-left corner inwards and from
// its bottom-right corner inwards, four pixels each.
struct Edge {
    std::vector<QRgb> topLeft, bottomRight;
};
Edge EdgeOf(const QImage& client, const ui::TControl* c)
{
    Edge e;
    const int l = c->Left(), t = c->Top(), r = l + c->Width() - 1, b = t + c->Height() - 1;
    for (int i = 0; i < 4; ++i) {
        e.topLeft.push_back(client.pixel(l + i, t + i) & 0xFFFFFF);
        e.bottomRight.push_back(client.pixel(r - i, b - i) & 0xFFFFFF);
    }
    return e;
}

}  // namespace

// Push buttons have the classic edge, as the caption boxes do: white, then
// light grey at the top and left, black, then the shadow's grey at the bottom
// and right. The one with its window's focus is the default button, framed in
// one pixel of black; pressed, it is flat inside that frame, lined with the
// shadow's grey. The analyzer's "process" is its window's default button.
TEST(Look, PushButtonsHaveTheClassicEdgeAndTheDefaultOneABlackFrame)
{
    const QRgb black = 0x000000, shadow = 0x808080, light = 0xDFDFDF, white = 0xFFFFFF, face = 0xC0C0C0;
    const std::vector<QRgb> raisedTl{white, light, face, face}, raisedBr{black, shadow, face, face};
    const std::vector<QRgb> defaultTl{black, white, light, face}, defaultBr{black, black, shadow, face};
    Stage s;
    auto* w = new TwoButtons;
    s.Run([&]() -> Script {
        w->Show();
        co_await s.After(20);
        QImage client = s.ClientSnapshot(w);
        EXPECT_EQ(EdgeOf(client, w->First).topLeft, defaultTl) << "the default button";
        EXPECT_EQ(EdgeOf(client, w->First).bottomRight, defaultBr) << "the default button";
        EXPECT_EQ(EdgeOf(client, w->Second).topLeft, raisedTl) << "a button";
        EXPECT_EQ(EdgeOf(client, w->Second).bottomRight, raisedBr) << "a button";

        co_await s.Press(w->Second, ui::TMouseButton::mbLeft, 40, 15);
        co_await s.After(20);
        client = s.ClientSnapshot(w);
        EXPECT_EQ(EdgeOf(client, w->Second).topLeft, (std::vector<QRgb>{black, shadow, face, face}))
            << "the pressed default button";
        EXPECT_EQ(EdgeOf(client, w->Second).bottomRight, (std::vector<QRgb>{black, shadow, face, face}))
            << "the pressed default button";
        EXPECT_EQ(EdgeOf(client, w->First).topLeft, raisedTl) << "the first button, the focus gone";
        co_await s.Release(w->Second, ui::TMouseButton::mbLeft, 40, 15);
        w->Hide();

        Form9->Show();
        co_await s.After(20);
        client = s.ClientSnapshot(Form9);
        EXPECT_EQ(EdgeOf(client, Form9->Button1).topLeft, defaultTl) << "process";
        EXPECT_EQ(EdgeOf(client, Form9->Button1).bottomRight, defaultBr) << "process";
    });
}
