/*
 * Shows a pretend download: a 100 ms timer moves a gauge up by one per tick, and the window closes
 * itself when the gauge reaches 100. Nothing is transferred; the memo holds a fixed text built in
 * the constructor. Showing the window only starts the timer, so each later showing relies on the
 * close before it having emptied the gauge.
 */
#include "windows/unit8.h"

#include <string>
#include <vector>

#include "pictures.h"

using namespace ui;

TForm8* Form8 = nullptr;

namespace {

// The "data" scrolling past: twelve lines of digits, arranged into 162 lines
// and a last empty one.
std::vector<std::string> DownloadedData()
{
    static const char* const L[12] = {
        "010001011011100010010111011110111010111010111100010100101000101111011110101010",
        "101111010101000100111011100101010001000110111011100010110001101011101110101110",
        "101001010001011110111101010101011110101010001001101101010100111101001011010010",
        "001000111010101110011110101010101010011110101110100101010010111100011110010101",
        "010111010101110001010101101111111101101011001100101001100101101101011100110011",
        "101110010101010001001001110101101010101000101011010110000011110101100011100110",
        "100101110101100001011101000010111011101000100011110111001111011111101101001001",
        "010001000011101110111101101100111101000011010110101010111010111100111000111000",
        "100001111001101101111011001111000001111100010011100001001110110111101101001001",
        "010010000100111101010101000101110111001011100110010101011101110111100111110111",
        "101011000110001111011100111010001001111001100101101101010001011011100111001011",
        "110001011000101110101010011001010101110101010101011101010101010100110101011010",
    };
    std::vector<std::string> lines(L, L + 12);  // lines 1-12
    // L[7] and L[8] are the eighth and ninth rows; three rounds add 6 lines to the first 12, which
    // makes 18.
    for (int i = 0; i < 3; ++i) {               // lines 13-18
        lines.push_back(L[7]);
        lines.push_back(L[8]);
    }
    // Twelve whole copies add 144 lines, and 18 + 144 = 162. The range comes from L and not from
    // the vector itself, so it stays valid when the vector reallocates.
    for (int i = 0; i < 12; ++i)  // lines 19-162
        lines.insert(lines.end(), L, L + 12);
    lines.push_back("");  // line 163
    return lines;
}

}  // namespace

// clang-format off
TForm8::TForm8()
    : TForm({.caption = "Downloading.....",
             .border = TBorderStyle::bsDialog,
             .icons = {.systemMenu = true},
             .left = 75, .top = 68, .width = 843, .height = 570,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 15, false, ui::clWindowText},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
    Image1 = Add<TImage>(656, 16, pic::floppy_large);
    Image2 = Add<TImage>(24, 24, pic::desktop_pc_large);
    Gauge1 = Add<TGauge>(201, 24, 440, 81)->ForeColor(clBlue)->BackColor(clNone)
                 ->Font(TFont{"Times New Roman", 15, true, clBlack});
    // Has no text of its own; the title must be set from outside the class.
    Label1 = Add<TLabel>(200, 112, "", TFont{"Times New Roman", 24, true, clWindowText});
    Memo1  = Add<TMemo>(16, 192, 809, 361, DownloadedData())->ReadOnly()->Scroll(TMemo::ssVertical)
                 ->WordWrap(true)->DragModeAutomatic()->Tab(0)
                 ->Font(TFont{"Terminal", 16, false, clWindowText});
    Timer1 = AddTimer(100, this, &TForm8::Timer1Timer);
    OnShow = Bind(this, &TForm8::FormShow);
    OnClose = Bind(this, &TForm8::FormClose);
}
// clang-format on

// clang-format off
void TForm8::FormShow() { Timer1->SetEnabled(true); }
// clang-format on

// Closed by the full gauge or by the close box: the next download starts at 0%.
void TForm8::FormClose()
{
    // Left running, the timer would go on filling the gauge of the closed window, and the next
    // download would start part full.
    Timer1->SetEnabled(false);
    Gauge1->SetProgress(0);
}

void TForm8::Timer1Timer()  // one per cent every 100 ms; closes at 100%
{
    // Keeps the gauge from stepping past 100, which the equality test below depends on.
    if (Gauge1->Progress() < 100)
        Gauge1->SetProgress(Gauge1->Progress() + 1);
    // Reads the gauge again after the step, so the tick that takes it from 99 to 100 also closes
    // the window, and FormClose then sets it back to 0.
    if (Gauge1->Progress() == 100)
        Close();
}
