#include "windows/unit8.h"

#include "pictures.h"

using namespace ui;

TForm8* Form8 = nullptr;

TForm8::TForm8()
    : TForm({.caption = "Downloading.....",
             .border = TBorderStyle::bsDialog,
             .icons = {.systemMenu = true},
             .left = 75, .top = 68, .width = 843, .height = 570,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 15, false, ui::clWindowText, ui::TCharset::Western},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
}
