#include "windows/unit11.h"

#include "pictures.h"

using namespace ui;

TForm11* Form11 = nullptr;

TForm11::TForm11()
    : TForm({.caption = "command menu",
             .border = TBorderStyle::bsDialog,
             .icons = {.systemMenu = true},
             .left = 205, .top = 188, .width = 634, .height = 162,
             .color = ui::clBlack,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_folder_16, pic::icon_folder_32}})
{
}
