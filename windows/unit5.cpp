#include "windows/unit5.h"

#include <string>

#include "pictures.h"
#include "windows/unit2.h"

using namespace ui;

TForm5* Form5 = nullptr;

// clang-format off
TForm5::TForm5()
    : TForm({.caption = "!",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 306, .top = 229, .width = 441, .height = 127,
             .color = ui::clBtnFace,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {}})
{
    Label1 = Add<TLabel>(72, 24, "You are not allowed to access this server.",
                         TFont{"Times New Roman", 21, false, clWindowText})->Hidden();
    Image1 = Add<TImage>(150, 72, pic::ok_button_pressed);
    Image2 = Add<TImage>(150, 72, pic::ok_button_raised)
                 ->MouseDown(this, &TForm5::Image2MouseDown)->MouseUp(this, &TForm5::Image2MouseUp);
    Image3 = Add<TImage>(24, 16, pic::warning_sign);
    Label2 = Add<TLabel>(96, 24, "このIDにはアクセス権限がありません。",
                         TFont{"ＭＳ Ｐ明朝", 16, false, clWindowText})->Hidden();
    OnShow = Bind(this, &TForm5::FormShow);
}
// clang-format on

// The refusal follows the server list as it reads now, not the banner the
// login window shows.
void TForm5::FormShow()
{
    const std::string server = Form2->ComboBox1->Text();
    if (server == TForm2::kFbi || server == TForm2::kPentagon)
        Label1->Show();
    if (server == TForm2::kKoan)
        Label2->Show();
}

// clang-format off
void TForm5::Image2MouseDown() { Image2->Hide(); }
// clang-format on

// OK: both refusals go, so the next opening shows only the one its own check picks.
void TForm5::Image2MouseUp()
{
    Image2->Show();
    Label1->Hide();
    Label2->Hide();
    Close();
}
