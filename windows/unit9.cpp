#include "windows/unit9.h"

#include "pictures.h"
#include "windows/unit1.h"

using namespace ui;

TForm9* Form9 = nullptr;

// clang-format off
TForm9::TForm9()
    : TForm({.caption = "Password Analyzer ver2.02",
             .border = TBorderStyle::bsSingle,
             .icons = {.systemMenu = true, .minimize = true},
             .left = 511, .top = 5, .width = 498, .height = 242,
             .color = ui::clBtnFace,
             .font = {"Times New Roman", 32, true, ui::clWindowText},
             .ctl3D = true,
             .icon = {pic::icon_analyzer_16, pic::icon_analyzer_32}})
{
    const TFont titleFont{"Times New Roman", 19, true, clWindowText};
    const TFont buttonFont{"Times New Roman", 16, true, clWindowText};

    Image1  = Add<TImage>(74, 32, pic::processing)->Hidden();
    Label1  = Add<TLabel>(8, 8, "Password Analyzer version 2.02 for Win32", titleFont);
    Image2  = Add<TImage>(103, 100, pic::succeeded)->Hidden();
    Gauge1  = Add<TGauge>(8, 120, 33, 81)->Hidden();
    Bar1    = Add<TProgressBar>(112, 105, 273, 33, 10, 100)->Hidden()->Tab(0);
    // No click handler: space or Return on the focused button does nothing,
    // only the mouse starts and stops a run.
    Button1 = Add<TButton>(400, 200, 89, 33, "process")->Font(buttonFont)->Tab(1)
                  ->MouseDown(this, &TForm9::Button1MouseDown)->MouseUp(this, &TForm9::Button1MouseUp);
    Timer1  = AddTimer(40, this, &TForm9::Timer1Timer);
    Timer2  = AddTimer(1000, this, &TForm9::Timer2Timer);
    Timer3  = AddTimer(100, this, &TForm9::Timer3Timer);

    OnShow  = Bind(this, &TForm9::FormShow);
    OnClose = Bind(this, &TForm9::FormClose);
}
// clang-format on

// "stop": the run ends and the analyzer goes away. The release of this same
// press never reaches the button, since the window is hidden by then.
void TForm9::Button1MouseDown()
{
    if (Button1->Caption() != "stop")
        return;
    Bar1->SetPosition(0);
    Image1->Hide();
    Bar1->Hide();
    Label1->Show();
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Close();
}

// Starts a run, or brings back the running display of one that goes on unseen:
// neither the bar nor the seconds count starts over.
void TForm9::Button1MouseUp()
{
    Label1->Hide();
    Image1->Show();
    Bar1->Show();
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
    Button1->SetCaption("stop");
}

// The bar sweeps from empty to nearly full and starts over; 98 + 8 is held at
// 100 by the bar and set back at once, so the audience never sees it full.
void TForm9::Timer1Timer()
{
    if (Bar1->Position() < 100)
        Bar1->SetPosition(Bar1->Position() + 8);
    if (Bar1->Position() == 100)
        Bar1->SetPosition(0);
}

// At the twentieth second the analyzer "finds" the password and the login
// window lets the prankster in, for whichever agency its banner shows. With
// the Japanese agency nothing happens and the count runs on to 100.
void TForm9::Timer2Timer()
{
    if (Gauge1->Progress() < 100)
        Gauge1->SetProgress(Gauge1->Progress() + 1);
    if (Gauge1->Progress() == 20 && Form1->Image1->Visible())
        Succeed(Form1->Timer2);
    if (Gauge1->Progress() == 20 && Form1->Image2->Visible())
        Succeed(Form1->Timer4);
}

void TForm9::Succeed(TTimer* grantedSequence)
{
    Timer3->SetEnabled(true);
    Image1->Hide();
    Button1->Hide();
    Bar1->Hide();
    Image2->Show();
    grantedSequence->SetEnabled(true);
    Form1->Image16->Hide();
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
}

void TForm9::Timer3Timer()  // "SUCCEEDED!" blinks four times and stays
{
    // clang-format off
    switch (successBlink.next()) {    // counter of 0..9, never reset
    case 0: case 2: case 4: case 6: case 8: Image2->Show(); break;
    case 1: case 3: case 5: case 7:         Image2->Hide(); break;
    case 9: Timer3->SetEnabled(false); break;
    }
    // clang-format on
}

// Every showing starts from the idle display; a run that goes on unseen keeps
// its timers and its count.
void TForm9::FormShow()
{
    Label1->Show();
    Image1->Hide();
    Image2->Hide();
    Bar1->Hide();
    Button1->SetCaption("process");
    Button1->Show();
}

// Every close, seen or not, starts the twenty seconds again; it does not end a
// run (only "stop" does).
void TForm9::FormClose()
{
    Gauge1->SetProgress(0);
    Button1->SetCaption("process");
    Bar1->SetPosition(0);
}
