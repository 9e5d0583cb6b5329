#include "windows/unit1.h"

#include "pictures.h"
#include "windows/unit10.h"
#include "windows/unit2.h"
#include "windows/unit4.h"
#include "windows/unit9.h"

using namespace ui;

TForm1* Form1 = nullptr;

// clang-format off
TForm1::TForm1()
    : TForm({.caption = ".",
             .border = TBorderStyle::bsSingle,
             .icons = {},
             .left = 122, .top = 65, .width = 796, .height = 618,
             .color = ui::clWhite,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_com_32},
             // The face in the lower-left corner: on a screen too small for
             // the window it stays on the screen, in its lower-left corner.
             .reach = {0, 601}})
{
    const TFont fieldFont{"Times New Roman", 48, true, clBlack};

    Image1  = Add<TImage>(29, 8, pic::fbi_banner);
    Image2  = Add<TImage>(67, 8, pic::dod_banner)->Hidden();
    Image3  = Add<TImage>(86, 5, pic::koan_banner)->Hidden();
    Image4  = Add<TImage>(72, 368, pic::id_pass_captions);
    Image5  = Add<TImage>(408, 544, pic::login_button_pressed);
    Image6  = Add<TImage>(408, 544, pic::login_button_raised)->MouseDown(this, &TForm1::Image6MouseDown)
                                                             ->MouseUp(this, &TForm1::Image6MouseUp);
    Image7  = Add<TImage>(608, 552, pic::cancel_button_pressed);
    Image8  = Add<TImage>(608, 552, pic::cancel_button_raised)->MouseDown(this, &TForm1::Image8MouseDown)
                                                              ->MouseUp(this, &TForm1::Image8MouseUp);
    Image10 = Add<TImage>(184, 272, pic::access_denied)->Hidden()->Click(this, &TForm1::Image10Click);
    Image11 = Add<TImage>(184, 272, pic::access_granted)->Hidden();
    Image9  = Add<TImage>(200, 272, pic::connecting)->Hidden();
    Image12 = Add<TImage>(592, 304, pic::dot)->Hidden();
    Image13 = Add<TImage>(608, 304, pic::dot)->Hidden();
    Image14 = Add<TImage>(576, 304, pic::dot)->Hidden();
    Image15 = Add<TImage>(560, 304, pic::dot)->Hidden();
    Image16 = Add<TImage>(98, 272, pic::login_prompt);
    Image17 = Add<TImage>(150, 104, pic::fbi_seal_panel);
    Bevel1  = Add<TBevel>(35, 32, 721, 33, TBevel::bsBottomLine);
    Image18 = Add<TImage>(150, 104, pic::dod_seal_panel)->Hidden();
    Image19 = Add<TImage>(150, 104, pic::koan_notice_panel)->Hidden();
    Image20 = Add<TImage>(0, 600, pic::white_corner)->MouseMove(this, &TForm1::Image20MouseMove);
    Image21 = Add<TImage>(0, 601, pic::tongue_face)->Hidden()->Click(this, &TForm1::Image21Click);
    Edit1   = Add<TEdit>(216, 360, 510, 61)->Font(fieldFont)->MaxLength(18)->Tab(0)
                  ->Change(this, &TForm1::Edit1Change)
                  ->KeyDown(this, &TForm1::Edit1KeyDown)->KeyUp(this, &TForm1::Edit1KeyUp);
    MaskEdit1 = Add<TMaskEdit>(216, 448, 513, 61)->Font(fieldFont)->MaxLength(18)->PasswordChar(U'*')->Tab(1)
                  ->Change(this, &TForm1::MaskEdit1Change)
                  ->KeyDown(this, &TForm1::MaskEdit1KeyDown)->KeyUp(this, &TForm1::MaskEdit1KeyUp);
    Timer1  = AddTimer(70, this, &TForm1::Timer1Timer);
    Timer2  = AddTimer(1100, this, &TForm1::Timer2Timer);
    Timer3  = AddTimer(1, this, &TForm1::Timer3Timer);
    Timer4  = AddTimer(1000, this, &TForm1::Timer4Timer);

    OnKeyDown = Bind(this, &TForm1::FormKeyDown);
    OnMouseMove = Bind(this, &TForm1::FormMouseMove);
}
// clang-format on

// ---------------------------------------------------------------- LOGIN and CANCEL

void TForm1::Image6MouseDown()
{
    Image6->Hide();
}

void TForm1::Image6MouseUp()
{
    Image6->Show();
    LoginCheck(false);
}

void TForm1::Image8MouseDown()
{
    Image8->Hide();
}

// The release does not raise the button: the blink does, at its first step.
void TForm1::Image8MouseUp()
{
    Timer3->SetEnabled(true);
}

void TForm1::Timer3Timer()  // CANCEL: blink five times, then close
{
    // clang-format off
    switch (app::BlinkStep(cancelBlink, Image8)) {
    case 10: Close(); Timer3->SetEnabled(false); break;
    }
    // clang-format on
}

// The prankster's way out: a click on the flashing "ACCESS DENIED".
void TForm1::Image10Click()
{
    Close();
}

// ---------------------------------------------------------------- the corner door

void TForm1::Image20MouseMove()
{
    Image21->Show();
}

void TForm1::FormMouseMove()
{
    Image21->Hide();
}

void TForm1::Image21Click()
{
    Image21->Hide();
    Form2->ShowModal();
}

// ---------------------------------------------------------------- keys and fields

// Enter held in a field keeps LOGIN pressed; its release runs the check.
void TForm1::Edit1KeyDown(const TKey& key)
{
    if (key.key == VK_RETURN)
        Image6->Hide();
}

void TForm1::Edit1KeyUp(const TKey& key)
{
    if (key.key == VK_RETURN)
        LoginCheck(false);
}

void TForm1::MaskEdit1KeyDown(const TKey& key)
{
    if (key.key == VK_RETURN)
        Image6->Hide();
}

void TForm1::MaskEdit1KeyUp(const TKey& key)
{
    if (key.key == VK_RETURN)
        LoginCheck(true);
}

// Only reached when neither field has the focus.
void TForm1::FormKeyDown()
{
    Image6->Hide();
}

// Any change of the typed login stops a password analyzer run, seen or not.
void TForm1::Edit1Change()
{
    Form9->Close();
}

void TForm1::MaskEdit1Change()
{
    Form9->Close();
}

// ---------------------------------------------------------------- the login check

// The accepted ID and password are the control panel's fields, read now; the
// target server is whichever banner is visible. The denied sequence is started
// first and switched off again by a granted branch, so a denied run already
// under way stops where it is.
void TForm1::LoginCheck(bool playsSound)
{
    Image6->Show();
    Image16->Hide();
    Timer2->SetEnabled(false);
    Timer4->SetEnabled(false);
    Timer1->SetEnabled(true);

    if (TypedLoginMatches() && Image1->Visible()) {
        if (playsSound)
            PlaySoundAsync("granted.wav");
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(true);
    }
    if (TypedLoginMatches() && Image2->Visible()) {
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(true);
    }
}

// Whole texts, case and spaces included; an empty ID and password match an
// empty login.
bool TForm1::TypedLoginMatches() const
{
    return Edit1->Text() == Form2->Edit2->Text() && MaskEdit1->Text() == Form2->Edit1->Text();
}

// Denied: the fields are emptied on every tick (anything typed meanwhile goes
// too) and a granted sequence started meanwhile is stopped again.
void TForm1::Timer1Timer()
{
    Edit1->SetText("");
    MaskEdit1->SetText("");
    Timer2->SetEnabled(false);
    Timer4->SetEnabled(false);

    // clang-format off
    switch (deniedSteps.next()) {
    case 1: case 3: case 5: case 7: Image10->Show(); break;
    case 2: case 4: case 6: case 8: Image10->Hide(); break;
    case 9: Image16->Show(); break;
    case 10: Timer1->SetEnabled(false); break;
    }
    // clang-format on
}

void TForm1::Timer2Timer()
{
    GrantedTick(fbiSteps, Timer2, Form4);
}

void TForm1::Timer4Timer()
{
    GrantedTick(pentagonSteps, Timer4, Form10);
}

// Step 9 waits in the modal run of the agency's window; the next tick of the
// same timer comes inside that run and stops the sequence. The clean-up after
// the step fires in the tick of the fourth dot itself, so the audience sees
// "CONNECTING" with three dots, then the prompt, then the agency's window.
void TForm1::GrantedTick(app::StepCounter& steps, TTimer* timer, TForm* agency)
{
    // clang-format off
    switch (steps.next()) {
    case 1: Form9->Close(); break;
    case 2: Image11->Show(); break;
    case 3: Image11->Hide(); break;
    case 4: Image9->Show(); break;
    case 5: Image15->Show(); break;
    case 6: Image14->Show(); break;
    case 7: Image12->Show(); break;
    case 8: Image13->Show(); break;
    case 9: agency->ShowModal(); break;
    case 10: timer->SetEnabled(false); break;
    }
    // clang-format on

    if (Image13->Visible()) {
        Image9->Hide();
        Image11->Hide();
        Image12->Hide();
        Image13->Hide();
        Image14->Hide();
        Image15->Hide();
        Image16->Show();
    }
}
