#include "windows/unit6.h"

#include "pictures.h"
#include "windows/unit2.h"

using namespace ui;

TForm6* Form6 = nullptr;

// clang-format off
TForm6::TForm6()
    : TForm({.caption = "who's online",
             .border = TBorderStyle::bsDialog,
             .icons = {.systemMenu = true},
             .left = 273, .top = 200, .width = 487, .height = 246,
             .color = ui::clBtnFace,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
    const TFont name{"Times New Roman", 15, false, clWindowText};

    Image2 = Add<TImage>(40, 24, pic::desktop_pc);
    Image4 = Add<TImage>(216, 24, pic::desktop_pc);
    Image6 = Add<TImage>(128, 24, pic::desktop_pc);
    Label1 = Add<TLabel>(128, 216, "3 users are now online on this server",
                         TFont{"Times New Roman", 24, false, clWindowText});
    Label2 = Add<TLabel>(16, 64, "Administrator", name);
    Label3 = Add<TLabel>(216, 64, "user12", name);
    Label4 = Add<TLabel>(136, 64, "123456", name);   // above "user12": a long ID covers it
    OnShow = Bind(this, &TForm6::FormShow);
}
// clang-format on

// The ID as the control panel holds it when the window opens; later changes
// show only at the next opening.
// clang-format off
void TForm6::FormShow() { Label4->SetCaption(Form2->Edit2->Text()); }
// clang-format on
