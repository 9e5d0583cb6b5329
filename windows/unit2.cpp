#include "windows/unit2.h"

#include "pictures.h"

using namespace ui;

TForm2* Form2 = nullptr;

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
}
