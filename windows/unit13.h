// TForm13: the trace window: the countdown that ends the program.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm13 : public ui::TForm {
public:
    TForm13();

    ui::TLabel* Label1;  // captions of the trace table
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TLabel* Label4;
    ui::TLabel* Label5;
    ui::TLabel* Label6;
    ui::TBevel* Bevel1;
    ui::TLabel* Label7;  // the countdown
    ui::TLabel* Label8;
    ui::TLabel* Label9;  // the traced values, revealed one by one
    ui::TLabel* Label10;
    ui::TLabel* Label11;
    ui::TLabel* Label12;
    ui::TLabel* Label13;
    ui::TLabel* Label14;
    ui::TImage* Image1;   // the FBI seal
    ui::TLabel* Label15;  // "WARNING!!"
    ui::TLabel* Label16;
    ui::TLabel* Label17;
    ui::TLabel* Label18;
    ui::TTimer* Timer1;  // the reveal
    ui::TTimer* Timer2;  // the countdown
    ui::TTimer* Timer3;  // the warning's blink

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();

private:
    app::StepCounter revealSteps{9, "Form13.revealSteps"};
    app::StepCounter countdownSteps{17, "Form13.countdownSteps"};
    app::StepCounter warningSteps{3, "Form13.warningSteps"};
};

extern TForm13* Form13;
