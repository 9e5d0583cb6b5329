#include "windows/unit7.h"

#include "pictures.h"

using namespace ui;

TForm7* Form7 = nullptr;

TForm7::TForm7()
    : TForm({.caption = "AGENTS SEARCH",
             .border = TBorderStyle::bsDialog,
             .icons = {.systemMenu = true},
             .left = 307, .top = 97, .width = 457, .height = 540,
             .color = ui::clBtnFace,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {}})
{
}
