#include "windows/unit13.h"

#include "pictures.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

using namespace ui;

TForm13* Form13 = nullptr;

// clang-format off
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
    const TFont table{"Times New Roman", 19, true, clWindowText};
    const TFont countdown{"Times New Roman", 27, true, clRed};
    const TFont warning{"ＭＳ ゴシック", 64, true, clRed};
    const TFont alarm{"ＭＳ Ｐゴシック", 15, false, clRed};
    const TFont alarmSmall{"ＭＳ Ｐゴシック", 13, false, clRed};

    Label1  = Add<TLabel>(104, 192, "E-mail address", table);
    Label2  = Add<TLabel>(104, 216, "Connect via", table);
    Label3  = Add<TLabel>(104, 240, "Server", table);
    Label4  = Add<TLabel>(104, 264, "Network", table);
    Label5  = Add<TLabel>(104, 288, "Location", table);
    Label6  = Add<TLabel>(104, 312, "Phone number", table);
    Bevel1  = Add<TBevel>(8, 360, 593, 1, TBevel::bsFrame);
    Label7  = Add<TLabel>(232, 368, "14", countdown);
    Label8  = Add<TLabel>(269, 376, "seconds to complete", table);
    Label9  = Add<TLabel>(336, 192, "", table)->Hidden();                       // the prankster's e-mail
    Label10 = Add<TLabel>(328, 216, "305.712.468.931", table)->Hidden();        // not a real address
    Label11 = Add<TLabel>(296, 240, "gate.west.metro.40721", table)->Hidden();
    Label12 = Add<TLabel>(264, 264, "Federal bureau of Investigation", table)->Hidden();
    Label13 = Add<TLabel>(376, 288, "Japan", table)->Hidden();
    Label14 = Add<TLabel>(360, 312, "", table)->Hidden();                       // the prankster's phone
    Image1  = Add<TImage>(8, 8, pic::fbi_seal_panel)->Size(145, 147);          // the seal part only
    Label15 = Add<TLabel>(224, 16, "WARNING!!", warning);
    Label16 = Add<TLabel>(176, 88, "Unauthorized user emitted a certain kind of subversive data file!!", alarm);
    Label17 = Add<TLabel>(176, 104, "START LOCATING THE USER...........", alarmSmall);
    Label18 = Add<TLabel>(176, 120, "SHUT DOWN THE NETWORK SYSTEM OF DISTRICT 812", alarmSmall);
    Timer1  = AddTimer(2000, this, &TForm13::Timer1Timer);
    Timer2  = AddTimer(1000, this, &TForm13::Timer2Timer);
    Timer3  = AddTimer(20, this, &TForm13::Timer3Timer);
    OnCreate = Bind(this, &TForm13::FormCreate);
    OnShow   = Bind(this, &TForm13::FormShow);
}
// clang-format on

// The control panel is made before this window, so its fields exist already.
void TForm13::FormCreate()
{
    Label9->SetCaption(Form2->Edit3->Text());
    Label14->SetCaption(Form2->Edit4->Text());
}

// The e-mail and phone the prankster entered in the control panel, as they
// stand now; then the reveal, the countdown and the warning start together.
void TForm13::FormShow()
{
    Label9->SetCaption(Form2->Edit3->Text());
    Label14->SetCaption(Form2->Edit4->Text());
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
    Timer3->SetEnabled(true);
}

void TForm13::Timer1Timer()  // one traced value every two seconds
{
    // clang-format off
    switch (revealSteps.next()) {
    case 1: Label9->Show(); break;    // e-mail address
    case 2: Label10->Show(); break;   // numeric address
    case 3: Label11->Show(); break;   // server name
    case 4: Label12->Show(); break;   // network
    case 5: Label13->Show(); break;   // location
    case 6: Label14->Show(); break;   // phone number
    case 7: Timer1->SetEnabled(false); break;
    }
    // clang-format on
}

// The countdown; when it has shown "0" for a second the login window closes,
// which ends the program and unwinds every window still waiting on a modal one.
void TForm13::Timer2Timer()
{
    // clang-format off
    switch (countdownSteps.next()) {
    case 1:  Label7->SetCaption("13"); break;
    case 2:  Label7->SetCaption("12"); break;
    case 3:  Label7->SetCaption("11"); break;
    case 4:  Label7->SetCaption("10"); break;
    case 5:  Label7->SetCaption("9"); break;
    case 6:  Label7->SetCaption("8"); break;
    case 7:  Label7->SetCaption("7"); break;
    case 8:  Label7->SetCaption("6"); break;
    case 9:  Label7->SetCaption("5"); break;
    case 10: Label7->SetCaption("4"); break;
    case 11: Label7->SetCaption("3"); break;
    case 12: Label7->SetCaption("2"); break;
    case 13: Label7->SetCaption("1"); break;
    case 14: Label7->SetCaption("0"); break;
    case 15: Form1->Close(); break;
    }
    // clang-format on
}

void TForm13::Timer3Timer()  // "WARNING!!" lit one tick in three
{
    // clang-format off
    switch (warningSteps.next()) {
    case 1: Label15->Show(); break;
    case 2: Label15->Hide(); break;
    }
    // clang-format on
}
