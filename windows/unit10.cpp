#include "windows/unit10.h"

#include "pictures.h"

using namespace ui;

TForm10* Form10 = nullptr;

namespace {

// The titles of the secret files, spaces and quotation marks as they stand.
const std::vector<std::string> kSecretFiles = {
    "REPORT OF AIR FORCE RESEARCH ",
    "INFORMATION OF CULT IN U.S.",
    "ANATOMY OF EXTRATERRESTRIAL",
    "ANALYZATION OF E.T. CRAFT",
    "LISTED STRATEGY IN CASE",
    "NUCLEAR INCIDENT IN  \"DREAMTOWN\"",
    "REPORT OF DECODING E.T MESSAGE",
    "INFORMATION TO THE PRESS",
    "STRATEGIC DEFENSE INITIATIVE",
    "MEMO-TO- HM",
    "EXPERIMENT IN MIT",
    "PURCHASING PATIENT FOR EXPERIMENT",
    "RADIOACTIVITY IN D.C.",
    "AGREEMENT BETWEEN \"THEM\" AND GOVT",
};

}  // namespace

// clang-format off
TForm10::TForm10()
    : TForm({.caption = "Department of Defense",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 197, .top = 41, .width = 597, .height = 640,
             .color = ui::clBtnFace,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {}})
{
    const TFont listFont{"Times New Roman", 24, false, clWhite};

    Image1   = Add<TImage>(50, 8, pic::dod_seal_panel);
    Image2   = Add<TImage>(456, 600, pic::disconnect_pressed);
    Image3   = Add<TImage>(456, 600, pic::disconnect_raised)->MouseDown(this, &TForm10::Image3MouseDown)
                                                             ->MouseUp(this, &TForm10::Image3MouseUp);
    Image4   = Add<TImage>(16, 496, pic::download_button_pressed);
    Image5   = Add<TImage>(16, 496, pic::download_button_raised)->MouseDown(this, &TForm10::Image5MouseDown)
                                                                 ->MouseUp(this, &TForm10::Image5MouseUp);
    Image6   = Add<TImage>(110, 160, pic::classified_notice);
    Image7   = Add<TImage>(288, 496, pic::sequrity_notice);
    Image8   = Add<TImage>(8, 592, pic::security_act_notice);
    ListBox1 = Add<TListBox>(14, 232, 569, 257, kSecretFiles)->Color(clBlue)->Font(listFont)->ItemHeight(27)->Tab(0);
    Timer1   = AddTimer(1, this, &TForm10::Timer1Timer);
    // The notice blinks from the start of the program, whether the window is up or not.
    Timer2   = AddTimer(1000, this, &TForm10::Timer2Timer, true);
}
// clang-format on

void TForm10::Image3MouseDown()
{
    Image3->Hide();
}

// The sequence's first step shows the raised look again, not the release.
void TForm10::Image3MouseUp()
{
    Timer1->SetEnabled(true);
}

void TForm10::Image5MouseDown()
{
    Image5->Hide();
}

// There is no download: the button only presses.
void TForm10::Image5MouseUp()
{
    Image5->Show();
}

void TForm10::Timer1Timer()  // DISCONNECT: blink five times, then back to the login window
{
    // clang-format off
    switch (app::BlinkStep(exitBlink, Image3)) {
    case 10: Close(); Timer1->SetEnabled(false); break;
    }
    // clang-format on
}

void TForm10::Timer2Timer()  // one second on, two off
{
    // clang-format off
    switch (noticeBlink.next()) {     // counter of 0..2, never reset
    case 1: Image6->Show(); break;
    case 2: Image6->Hide(); break;
    }
    // clang-format on
}
