#include "windows/unit5.h"

#include "pictures.h"

using namespace ui;

TForm5* Form5 = nullptr;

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
}
