#include "windows/unit11.h"

#include "pictures.h"
#include "windows/unit12.h"

using namespace ui;

TForm11* Form11 = nullptr;

// The notice is pushed towards the middle of the memo by the leading spaces of
// its lines; the misspellings are the fake system's own.
static const std::vector<std::string> kNotice = {
    "Federak Bureau of Investigation Command menu : SunOS UNIX",
    "",
    std::string(32, ' ') + "This computer system is operated by the United States",
    std::string(33, ' ') + "Government and is protected under provision of USC.",
    std::string(5, ' '),
    std::string(33, ' ') + "***Unauthrized access is STRICTLY FORBIDDEN***",
};

// clang-format off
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
    const TFont memoFont{"System", 16, true, clWhite};
    const TFont commandFont{"System", 12, true, clWhite};

    // Nothing asks for the focus: it lands in Memo1, first in tab order, so the
    // prankster clicks into the command field before typing.
    Memo1 = Add<TMemo>(8, 8, 617, 105, kNotice)->Color(clBlack)->Font(memoFont)->ReadOnly()
                ->WordWrap(true)->Scroll(TMemo::ssNone)->Tab(0);
    Memo2 = Add<TMemo>(8, 128, 89, 25, std::vector<std::string>{"command??"})->Color(clBlack)
                ->Font(memoFont)->ReadOnly()->Tab(1);
    Edit1 = Add<TEdit>(104, 128, 513, 24)->Color(clBlack)->Font(commandFont)->Tab(2)
                ->KeyDown(this, &TForm11::Edit1KeyDown);
}
// clang-format on

// The one command the console knows: exactly "emit virus", then Enter (with any
// shift key). Anything else gets no answer at all and stays in the field.
void TForm11::Edit1KeyDown(const TKey& key)
{
    if (key.key != VK_RETURN)
        return;
    if (Edit1->Text() != "emit virus")
        return;
    Edit1->SetText("");
    Form12->Show();
    Close();
}
