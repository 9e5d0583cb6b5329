#include "windows/unit2.h"

#include "pictures.h"
#include "windows/unit1.h"
#include "windows/unit3.h"
#include "windows/unit9.h"

using namespace ui;

TForm2* Form2 = nullptr;

// clang-format off
TForm2::TForm2()
    : TForm({.caption = "Control Panel",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 305, .top = 102, .width = 435, .height = 500,
             .color = ui::clBtnFace,
             .font = {"ＭＳ ゴシック", 15, true},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
    const TFont font = Font();
    const TFont small{"ＭＳ ゴシック", 13, false};

    Label1    = Add<TLabel>(16, 56, "侵入するサーバー", font);
    Image1    = Add<TImage>(296, 440, pic::i_agree_button_pressed);
    Image2    = Add<TImage>(296, 440, pic::i_agree_button_raised)->MouseDown(this, &TForm2::Image2MouseDown)
                                                                 ->MouseUp(this, &TForm2::Image2MouseUp);
    Image3    = Add<TImage>(88, 8, pic::control_panel_title)->Click(this, &TForm2::Image3Click);
    Image4    = Add<TImage>(144, 440, pic::about_button_pressed);
    Image5    = Add<TImage>(144, 440, pic::about_button_raised)->MouseDown(this, &TForm2::Image5MouseDown)
                                                               ->MouseUp(this, &TForm2::Image5MouseUp);
    ComboBox1 = Add<TComboBox>(16, 80, 409, 23, std::vector<std::string>{kFbi, kPentagon, kKoan}, kFbi)
                    ->ItemHeight(15)->Tab(0);
    GroupBox1 = Add<TGroupBox>(16, 120, 409, 129, "ID・パスワード設定")->Tab(1);
    Label3    = GroupBox1->Add<TLabel>(16, 24, "ID", font);
    Label4    = GroupBox1->Add<TLabel>(16, 64, "PASS", font);
    CheckBox2 = GroupBox1->Add<TCheckBox>(124, 100, 269, 17, "ﾊﾟｽﾜｰﾄﾞｱﾅﾗｲｻﾞ（偽解析 約20秒）")->Tab(0)
                    ->Click(this, &TForm2::CheckBox2Click);
    Edit1     = Add<TEdit>(104, 184, 305, 21, "fern")->Tab(2);
    Edit2     = Add<TEdit>(104, 144, 305, 21, "root")->MaxLength(18)->Tab(3);
    GroupBox2 = Add<TGroupBox>(16, 264, 409, 161, "逆探知モード(現段階ではFBIオンリーです)")->Tab(4);
    Label2    = GroupBox2->Add<TLabel>(16, 29, "メールアドレス", font);
    Label5    = GroupBox2->Add<TLabel>(16, 56, "電話番号", font);
    Label6    = GroupBox2->Add<TLabel>(8, 88, "FBIにアクセス後、ウィンドウ左下のUNIX MODEをクリックして出て", small);
    Label7    = GroupBox2->Add<TLabel>(8, 104, "ｺﾏﾝﾄﾞﾗｲﾝに emit virus と打ってリターンキーを押して下さい。", small);
    Label8    = GroupBox2->Add<TLabel>(8, 120, "ウイルス転送がはじまりその途中で逆探知され、このアプリは自動", small);
    Label9    = GroupBox2->Add<TLabel>(8, 136, "的に終了となります。演技力でヤバイ状況を演出しよう！(^_^;", small);
    Edit3     = GroupBox2->Add<TEdit>(136, 24, 257, 21, "unknown")->Tab(0);
    Edit4     = GroupBox2->Add<TEdit>(136, 56, 257, 21, "unknown")->Tab(1);
    Timer1    = AddTimer(1, this, &TForm2::Timer1Timer);
}
// clang-format on

// OK: the release starts the sequence, whose first step raises the button.
void TForm2::Image2MouseDown()
{
    Image2->Hide();
}

void TForm2::Image2MouseUp()
{
    Timer1->SetEnabled(true);
}

// The title picture leaves the panel without applying the target server.
void TForm2::Image3Click()
{
    Close();
}

void TForm2::Image5MouseDown()
{
    Image5->Hide();
}

void TForm2::Image5MouseUp()
{
    Image5->Show();
    Form3->Show();
}

// With the analyzer on, the ID and password are greyed; their texts still
// decide a typed login.
void TForm2::CheckBox2Click()
{
    const bool editable = !CheckBox2->Checked();
    Edit1->SetEnabled(editable);
    Edit2->SetEnabled(editable);
}

// OK sequence: blink the button five times, close the panel at 10, stop at
// 11. Every tick, including the one after the panel has closed, applies the
// target server, brings up the analyzer when it is switched on and closes the
// about window (which takes the about button away for good).
void TForm2::Timer1Timer()
{
    // clang-format off
    switch (app::BlinkStep(okSteps, Image2)) {
    case 10: Close(); break;
    case 11: Timer1->SetEnabled(false); break;
    }
    // clang-format on

    ApplyTargetServer();
    if (CheckBox2->Checked())
        Form9->Show();
    Form3->Close();
}

// The server list's text is read afresh for each comparison; a text that
// names none of the three servers leaves the login window as it is.
void TForm2::ApplyTargetServer()
{
    auto show = [](bool fbi, bool pentagon, bool koan) {
        Form1->Image1->SetVisible(fbi);
        Form1->Image2->SetVisible(pentagon);
        Form1->Image3->SetVisible(koan);
        Form1->Image17->SetVisible(fbi);
        Form1->Image18->SetVisible(pentagon);
        Form1->Image19->SetVisible(koan);
    };
    if (ComboBox1->Text() == kPentagon)
        show(false, true, false);
    if (ComboBox1->Text() == kFbi)
        show(true, false, false);
    if (ComboBox1->Text() == kKoan)
        show(false, false, true);
}
