#include "windows/unit6.h"

#include "pictures.h"

using namespace ui;

TForm6* Form6 = nullptr;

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
}
