#include "windows/unit10.h"

#include "pictures.h"

using namespace ui;

TForm10* Form10 = nullptr;

TForm10::TForm10()
    : TForm({.caption = "Department of Defense",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 197, .top = 41, .width = 597, .height = 640,
             .color = ui::clBtnFace,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {}})
{
}
