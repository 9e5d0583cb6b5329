// TForm7: the agent search window of the FBI site. The search button flips
// seven agents' record cards past in the frame, forwards and backwards, and
// ends on the blank panel with "DOESN'T EXSIST", whatever name was typed.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm7 : public ui::TForm {
public:
    TForm7();

    ui::TImage* Image1;  // banner strip
    ui::TImage* Image2;  // record card 1
    ui::TLabel* Label1;  // "NAME"
    ui::TImage* Image3;  // record cards 2..7
    ui::TImage* Image4;
    ui::TImage* Image5;
    ui::TImage* Image6;
    ui::TImage* Image7;
    ui::TImage* Image8;
    ui::TImage* Image9;  // the blank panel, uppermost in the frame
    ui::TLabel* Label2;  // the two red lines
    ui::TLabel* Label3;
    ui::TImage* Image10;  // SEARCH pressed, raised
    ui::TImage* Image11;
    ui::TLabel* Label4;  // "DOESN'T EXSIST"
    ui::TEdit* Edit1;    // NAME
    ui::TTimer* Timer1;  // the search animation

    void FormCreate();
    void FormShow();
    void FormClose();
    void Image11MouseDown();
    void Image11MouseUp();
    void Timer1Timer();

private:
    app::StepCounter searchSteps{45, "Form7.searchSteps"};
};

extern TForm7* Form7;
