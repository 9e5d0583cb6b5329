#include "windows/unit4.h"

#include "pictures.h"

using namespace ui;

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : TForm({.caption = "Federal Bureau of Investigation",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 322, .top = 136, .width = 404, .height = 461,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 19, false, ui::clWindowText, ui::TCharset::Western},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
}
