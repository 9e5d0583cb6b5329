/*
 * Plays a pretend record search: seven card pictures and a blank panel lie on the same spot, and a
 * 50 ms timer shows or hides them step by step until the panel and a failure label are left.
 * Releasing the search button uncovers the cards and starts the timer; the last step stops it, and
 * so does closing or reopening the window. No handler resets the step counter or reads the typed
 * name.
 */
#include "windows/unit7.h"

#include "pictures.h"

using namespace ui;

TForm7* Form7 = nullptr;

// clang-format off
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
    const TFont caption{"Times New Roman", 16, false, clWindowText};
    const TFont warning{"Times New Roman", 16, false, clRed};

    Image1  = Add<TImage>(0, 0, pic::fbi_banner_strip)->Size(445, 173);
    Image2  = Add<TImage>(16, 216, pic::agent_card_1)->Hidden();
    Label1  = Add<TLabel>(16, 184, "NAME", caption);
    Image3  = Add<TImage>(16, 216, pic::agent_card_2)->Hidden();
    Image4  = Add<TImage>(16, 216, pic::agent_card_3)->Hidden();
    Image5  = Add<TImage>(16, 216, pic::agent_card_4)->Hidden();
    Image6  = Add<TImage>(16, 216, pic::agent_card_5)->Hidden();
    Image7  = Add<TImage>(16, 216, pic::agent_card_6)->Hidden();
    Image8  = Add<TImage>(16, 216, pic::agent_card_7)->Hidden();
    // Added after the cards at the same spot, so it covers whichever of them are shown; a later
    // card covers an earlier one in the same way.
    Image9  = Add<TImage>(16, 216, pic::agent_panel_blank);
    Label2  = Add<TLabel>(16, 496, "You are not allowed to view their face,fingerprint,voiceprint,", warning);
    Label3  = Add<TLabel>(16, 512, "handprint,phone number, address and more information about agents.", warning);
    Image10 = Add<TImage>(304, 184, pic::search_button_pressed);
    // Lies exactly over the pressed picture: hiding it on mouse down makes the button look
    // pressed, showing it on mouse up releases it.
    Image11 = Add<TImage>(304, 184, pic::search_button_raised)
                  ->MouseDown(this, &TForm7::Image11MouseDown)->MouseUp(this, &TForm7::Image11MouseUp);
    Label4  = Add<TLabel>(136, 344, "DOESN'T EXSIST",
                          TFont{"Times New Roman", 24, false, clWhite})->Color(clBlack)->Hidden();
    Edit1   = Add<TEdit>(72, 184, 209, 21)->Font(TFont{"Times New Roman", 12, false, clWindowText})
                  ->MaxLength(30)->Tab(0);
    Timer1  = AddTimer(50, this, &TForm7::Timer1Timer);
    OnCreate = Bind(this, &TForm7::FormCreate);
    OnShow = Bind(this, &TForm7::FormShow);
    OnClose = Bind(this, &TForm7::FormClose);
}
// clang-format on

// clang-format off
void TForm7::FormCreate() { Label4->Hide(); }
// clang-format on

// Every opening starts on the blank panel with no result and no search running.
void TForm7::FormShow()
{
    Label4->Hide();
    Image9->Show();
    Timer1->SetEnabled(false);
}

// A search under way stops where it is; the next press of SEARCH goes on from there.
void TForm7::FormClose()
{
    // The cards shown so far stay shown beneath the panel, and a resumed run builds on them:
    // stopped after case 4, it goes on with case 5 over cards 1 to 4.
    Image9->Show();
    Timer1->SetEnabled(false);
}

// clang-format off
void TForm7::Image11MouseDown() { Image11->Hide(); }
// clang-format on

void TForm7::Image11MouseUp()
{
    Label4->Hide();
    Image9->Hide();
    Image11->Show();
    Timer1->SetEnabled(true);
}

// The search: cards 1 to 7 and back three times over, the blank panel, the result.
void TForm7::Timer1Timer()
{
    // clang-format off
    switch (searchSteps.next()) {
    // One case per tick, so 45 steps of 50 ms make a run of about 2.25 seconds. Going up, each new
    // card covers the one before; going down, hiding the top card uncovers the next, so case 9
    // brings card 6 back into view.
    case 0: break;
    case 1: Image2->Show(); break;
    case 2: Image3->Show(); break;
    case 3: Image4->Show(); break;
    case 4: Image5->Show(); break;
    case 5: Image6->Show(); break;
    case 6: Image7->Show(); break;
    case 7: Image8->Show(); break;
    // The button release has already hidden the panel, so in an unbroken run this tick just holds
    // card 7 for one step more.
    case 8: Image9->Hide(); break;
    case 9: Image8->Hide(); break;
    case 10: Image7->Hide(); break;
    case 11: Image6->Hide(); break;
    case 12: Image5->Hide(); break;
    case 13: Image4->Hide(); break;
    case 14: Image3->Hide(); break;
    // Card 1 is still shown after case 14, so the second pass starts with card 2.
    case 15: Image3->Show(); break;
    case 16: Image4->Show(); break;
    case 17: Image5->Show(); break;
    case 18: Image6->Show(); break;
    case 19: Image7->Show(); break;
    case 20: Image8->Show(); break;
    case 21: Image9->Hide(); break;
    case 22: Image8->Hide(); break;
    case 23: Image7->Hide(); break;
    case 24: Image6->Hide(); break;
    case 25: Image5->Hide(); break;
    case 26: Image4->Hide(); break;
    case 27: Image3->Hide(); break;
    // Empties the frame for one tick. Card 1 is not shown again in this run, so the third pass
    // covers cards 2 to 7 and case 41 leaves no card behind for the next run.
    case 28: Image2->Hide(); break;
    case 29: Image3->Show(); break;
    case 30: Image4->Show(); break;
    case 31: Image5->Show(); break;
    case 32: Image6->Show(); break;
    case 33: Image7->Show(); break;
    case 34: Image8->Show(); break;
    case 35: Image9->Hide(); break;
    case 36: Image8->Hide(); break;
    case 37: Image7->Hide(); break;
    case 38: Image6->Hide(); break;
    case 39: Image5->Hide(); break;
    case 40: Image4->Hide(); break;
    case 41: Image3->Hide(); break;
    case 42: Image9->Show(); break;
    case 43: Label4->Show(); break;
    // Stops the ticks but leaves the panel and the label up until the next press or opening.
    case 44: Timer1->SetEnabled(false); break;
    }
    // clang-format on
}
