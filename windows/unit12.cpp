#include "windows/unit12.h"

#include "pictures.h"
#include "windows/unit13.h"

using namespace ui;

TForm12* Form12 = nullptr;

// clang-format off
TForm12::TForm12()
    : TForm({.caption = "EMITTING......",
             .border = TBorderStyle::bsSizeable,
             .icons = {.systemMenu = true},
             .left = 93, .top = 150, .width = 795, .height = 480, .outerSize = true,
             .color = ui::clPurple,
             .font = {"ＭＳ Ｐゴシック", 16, false, ui::clYellow},
             .ctl3D = true,
             .icon = {pic::icon_emitting_32}})
{
    Image1 = Add<TImage>(24, 24, pic::two_computers_fragment);
    Image2 = Add<TImage>(112, 32, pic::virus_emitting);
    Image3 = Add<TImage>(40, 144, pic::skull)->Hidden();
    Image4 = Add<TImage>(288, 144, pic::skull)->Hidden();
    Image5 = Add<TImage>(544, 144, pic::skull)->Hidden();
    pb     = Add<TProgressBar>(160, 376, 473, 41, 0, 100);
    Timer1 = AddTimer(350, this, &TForm12::Timer1Timer);
    Timer2 = AddTimer(150, this, &TForm12::Timer2Timer);
    OnShow  = Bind(this, &TForm12::FormShow);
    OnClose = Bind(this, &TForm12::FormClose);
}
// clang-format on

void TForm12::FormShow()
{
    Timer2->SetEnabled(true);
    Timer1->SetEnabled(true);
}

// The upload climbs only while the skulls flash: a window closed by the
// prankster freezes its bar, and the ticks that come while the trace window
// is up find the skulls stopped and the bar at 0, so they change nothing.
void TForm12::Timer1Timer()
{
    if (pb->Position() < 100 && Timer2->Enabled())
        pb->SetPosition(pb->Position() + 3);
    if (pb->Position() == 84) {
        // Stop the skulls and empty the bar before the trace window opens:
        // this tick waits inside it until the program ends.
        Timer2->SetEnabled(false);
        pb->SetPosition(0);
        Close();
        Form13->ShowModal();
    }
}

void TForm12::Timer2Timer()  // the skulls light up left to right, one at a time
{
    // clang-format off
    switch (skullSteps.next()) {
    case 1: Image3->Show(); break;
    case 2: Image3->Hide(); break;
    case 3: Image4->Show(); break;
    case 4: Image4->Hide(); break;
    case 5: Image5->Show(); break;
    case 6: Image5->Hide(); break;
    }
    // clang-format on
}

void TForm12::FormClose()
{
    Timer2->SetEnabled(false);
    Image3->Hide();
    Image4->Hide();
    Image5->Hide();
}
