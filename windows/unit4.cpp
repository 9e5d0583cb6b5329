#include "windows/unit4.h"

#include "pictures.h"
#include "windows/unit11.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit7.h"
#include "windows/unit8.h"

using namespace ui;

TForm4* Form4 = nullptr;

// clang-format off
TForm4::TForm4()
    : TForm({.caption = "Federal Bureau of Investigation",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 322, .top = 136, .width = 404, .height = 461,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 19, false, ui::clWindowText},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
    const TFont silver{"Times New Roman", 19, false, clSilver};
    const TFont black{"Times New Roman", 19, false, clBlack};
    const TFont heading{"Times New Roman", 27, true, clBlue};
    const TFont red{"Times New Roman", 19, false, clRed};

    // Each entry: pressed icon, raised icon on top; silver caption below the black one.
    Image1  = Add<TImage>(93, 64, pic::computer_screen_black)->HandCursor();
    Image2  = Add<TImage>(93, 64, pic::computer_screen_blue)->HandCursor()
                  ->MouseDown(this, &TForm4::Image2MouseDown)->MouseUp(this, &TForm4::Image2MouseUp);
    Label1  = Add<TLabel>(138, 72, "FBI agents search", silver)->HandCursor();
    Image3  = Add<TImage>(93, 272, pic::floppy_negative)->HandCursor();
    Image4  = Add<TImage>(93, 272, pic::floppy)->HandCursor()
                  ->MouseDown(this, &TForm4::Image4MouseDown)->MouseUp(this, &TForm4::Image4MouseUp);
    Label2  = Add<TLabel>(133, 280, "Report : crime statistics", silver)->HandCursor()
                  ->MouseDown(this, &TForm4::Label2MouseDown)->MouseUp(this, &TForm4::Label2MouseUp);
    Image5  = Add<TImage>(93, 336, pic::floppy_negative)->HandCursor();
    Image6  = Add<TImage>(93, 336, pic::floppy)->HandCursor()
                  ->MouseDown(this, &TForm4::Image6MouseDown)->MouseUp(this, &TForm4::Image6MouseUp);
    Label3  = Add<TLabel>(133, 344, "Info about most wanted", silver)->HandCursor()
                  ->MouseDown(this, &TForm4::Label3MouseDown)->MouseUp(this, &TForm4::Label3MouseUp);
    Label4  = Add<TLabel>(16, 8, "Federal Bureau of Investigation", heading);
    Label5  = Add<TLabel>(157, 232, "Latest files", red);
    Image7  = Add<TImage>(93, 120, pic::computer_screen_black)->HandCursor();
    Image8  = Add<TImage>(93, 120, pic::computer_screen_blue)->HandCursor()
                  ->MouseDown(this, &TForm4::Image8MouseDown)->MouseUp(this, &TForm4::Image8MouseUp);
    Label6  = Add<TLabel>(141, 128, "who's online", silver)->HandCursor();
    Image9  = Add<TImage>(93, 176, pic::computer_screen_black)->HandCursor();
    Image10 = Add<TImage>(93, 176, pic::computer_screen_blue)->HandCursor()
                  ->MouseDown(this, &TForm4::Image10MouseDown)->MouseUp(this, &TForm4::Image10MouseUp);
    Label7  = Add<TLabel>(141, 184, "FBI central server", silver)->HandCursor();
    Label8  = Add<TLabel>(138, 72, "FBI agents search", black)->HandCursor()
                  ->MouseDown(this, &TForm4::Label8MouseDown)->MouseUp(this, &TForm4::Label8MouseUp);
    Label9  = Add<TLabel>(141, 128, "who's online", black)->HandCursor()
                  ->MouseDown(this, &TForm4::Label9MouseDown)->MouseUp(this, &TForm4::Label9MouseUp);
    Label10 = Add<TLabel>(141, 184, "FBI central server", black)->HandCursor()
                  ->MouseDown(this, &TForm4::Label10MouseDown)->MouseUp(this, &TForm4::Label10MouseUp);
    Image11 = Add<TImage>(264, 416, pic::disconnect_pressed);
    Image12 = Add<TImage>(264, 416, pic::disconnect_raised)
                  ->MouseDown(this, &TForm4::Image12MouseDown)->MouseUp(this, &TForm4::Image12MouseUp);
    // The download captions share the handlers of the silver captions beneath them.
    Label11 = Add<TLabel>(133, 280, "Report : crime statistics", black)->HandCursor()
                  ->MouseDown(this, &TForm4::Label2MouseDown)->MouseUp(this, &TForm4::Label2MouseUp);
    Label12 = Add<TLabel>(133, 344, "Info about most wanted", Font())->HandCursor()
                  ->MouseDown(this, &TForm4::Label3MouseDown)->MouseUp(this, &TForm4::Label3MouseUp);
    Label13 = Add<TLabel>(8, 432, "UNIX MODE", Font())->Color(clAqua)->HandCursor()
                  ->Click(this, &TForm4::Label13Click);
    Timer1  = AddTimer(1, this, &TForm4::Timer1Timer);
}
// clang-format on

// An entry looks pressed from the press until the release, on its icon or its
// caption alike; the release opens its window (or only brings it to the front).

// clang-format off
void TForm4::Image2MouseDown() { Image2->Hide(); Label8->Hide(); }
void TForm4::Image2MouseUp() { Image2->Show(); Label8->Show(); Form7->Show(); }
void TForm4::Label8MouseDown() { Image2MouseDown(); }
void TForm4::Label8MouseUp() { Image2MouseUp(); }

void TForm4::Image8MouseDown() { Image8->Hide(); Label9->Hide(); }
void TForm4::Image8MouseUp() { Image8->Show(); Label9->Show(); Form6->Show(); }
void TForm4::Label9MouseDown() { Image8MouseDown(); }
void TForm4::Label9MouseUp() { Image8MouseUp(); }

void TForm4::Image10MouseDown() { Image10->Hide(); Label10->Hide(); }
void TForm4::Image10MouseUp() { Image10->Show(); Label10->Show(); Form5->Show(); }
void TForm4::Label10MouseDown() { Image10MouseDown(); }
void TForm4::Label10MouseUp() { Image10MouseUp(); }
// clang-format on

// Both download entries open the one download window, under their own title.

// clang-format off
void TForm4::Image4MouseDown() { Image4->Hide(); Label11->Hide(); }
// clang-format on
void TForm4::Image4MouseUp()
{
    Form8->Label1->SetCaption("Report:Crime statistics downloading........");
    Image4->Show();
    Label11->Show();
    Form8->Show();
}
// clang-format off
void TForm4::Label2MouseDown() { Image4MouseDown(); }
void TForm4::Label2MouseUp() { Image4MouseUp(); }

void TForm4::Image6MouseDown() { Image6->Hide(); Label12->Hide(); }
// clang-format on
void TForm4::Image6MouseUp()
{
    Form8->Label1->SetCaption("Info about most wanted downloading.........");
    Image6->Show();
    Label12->Show();
    Form8->Show();
}
// clang-format off
void TForm4::Label3MouseDown() { Image6MouseDown(); }
void TForm4::Label3MouseUp() { Image6MouseUp(); }
// clang-format on

// DISCONNECT: pressed on the press; the release starts the blink, whose first
// step raises the button again.
// clang-format off
void TForm4::Image12MouseDown() { Image12->Hide(); }
void TForm4::Image12MouseUp() { Timer1->SetEnabled(true); }

void TForm4::Label13Click() { Form11->Show(); }
// clang-format on

void TForm4::Timer1Timer()  // DISCONNECT: blink five times, then close the menu
{
    // clang-format off
    switch (app::BlinkStep(exitBlink, Image12)) {
    case 10: Close(); Timer1->SetEnabled(false); break;
    }
    // clang-format on
}
