#include "windows/unit1.h"

#include "pictures.h"

using namespace ui;

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : TForm({.caption = ".",
             .border = TBorderStyle::bsSingle,
             .icons = {},
             .left = 122, .top = 65, .width = 796, .height = 618,
             .color = ui::clWhite,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
}
