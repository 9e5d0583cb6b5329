#include "windows/unit9.h"

#include "pictures.h"

using namespace ui;

TForm9* Form9 = nullptr;

TForm9::TForm9()
    : TForm({.caption = "Password Analyzer ver2.02",
             .border = TBorderStyle::bsSingle,
             .icons = {.systemMenu = true, .minimize = true},
             .left = 511, .top = 5, .width = 498, .height = 242,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 32, true, ui::clWindowText, ui::TCharset::Western},
             .ctl3D = true,
             .icon = {pic::icon_analyzer_16, pic::icon_analyzer_32}})
{
}
