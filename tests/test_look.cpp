// The classic desktop's look where a window shows it: the flat borders of
// the controls of windows whose 3-D look is off, the standard progress bar,
// the caption boxes, the server list's selection on the panel's first show.
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QComboBox>
#include <gtest/gtest.h>

#include "road.h"
#include "stage.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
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
    {"console notice", [] { return static_cast<ui::TForm*>(Form11); }, []() -> ui::TWinControl* { return Form11->Memo1; }},
    {"console prompt", [] { return static_cast<ui::TForm*>(Form11); }, []() -> ui::TWinControl* { return Form11->Memo2; }},
    {"console command", [] { return static_cast<ui::TForm*>(Form11); }, []() -> ui::TWinControl* { return Form11->Edit1; }},
    {"about notice board", [] { return static_cast<ui::TForm*>(Form3); }, []() -> ui::TWinControl* { return Form3->Memo1; }},
    {"server list", [] { return static_cast<ui::TForm*>(Form2); }, []() -> ui::TWinControl* { return Form2->ComboBox1; }},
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
