#include "windows/unit13.h"

#include "pictures.h"

using namespace ui;

TForm13* Form13 = nullptr;

TForm13::TForm13()
    : TForm({.caption = "TRACING......",
             .border = TBorderStyle::bsDialog,
             .icons = {},
             .left = 292, .top = 216, .width = 616, .height = 410,
             .color = ui::clWhite,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = true,
             .icon = {pic::icon_com_32}})
{
}
