#include "windows/unit3.h"

#include "pictures.h"

using namespace ui;

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : TForm({.caption = "About this software",
             .border = TBorderStyle::bsSingle,
             .icons = {.systemMenu = true},
             .left = 84, .top = 173, .width = 881, .height = 409,
             .color = ui::clBlue,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
}
