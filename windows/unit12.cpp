#include "windows/unit12.h"

#include "pictures.h"

using namespace ui;

TForm12* Form12 = nullptr;

TForm12::TForm12()
    : TForm({.caption = "EMITTING......",
             .border = TBorderStyle::bsSizeable,
             .icons = {.systemMenu = true},
             .left = 93, .top = 150, .width = 795, .height = 480, .outerSize = true,
             .color = ui::clPurple,
             .font = {"ＭＳ Ｐゴシック", 16, false, ui::clYellow},
             .ctl3D = true,
             .icon = {pic::icon_emitting_32}})
{
}
