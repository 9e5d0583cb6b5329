// TForm3: the about window: the program's animated credits.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm3 : public ui::TForm {
public:
    TForm3();

    // Heading "SORRY BUT IT'S...?", revealed letter by letter.
    ui::TImage* img;      // S
    ui::TImage* Image2;   // O
    ui::TImage* Image3;   // R
    ui::TImage* Image4;   // R
    ui::TImage* Image5;   // Y
    ui::TImage* Image6;   // B
    ui::TImage* Image7;   // U
    ui::TImage* Image8;   // T
    ui::TImage* Image9;   // I
    ui::TImage* Image10;  // T
    ui::TImage* Image11;  // '
    ui::TImage* Image12;  // S
    // The eight slogan plaques, stacked: Image13 lowest, Image20 highest.
    ui::TImage* Image13;
    ui::TImage* Image14;
    ui::TImage* Image15;
    ui::TImage* Image16;
    ui::TImage* Image17;
    ui::TImage* Image18;
    ui::TImage* Image19;
    ui::TImage* Image20;
    ui::TImage* Image21;  // the three dots
    ui::TImage* Image22;
    ui::TImage* Image23;
    ui::TLabel* Label1;  // ?
    ui::TImage* Image1;  // the title picture
    ui::TShape* Shape1;  // its white frame
    ui::TLabel* Label2;  // heading of the notice board
    ui::TMemo* Memo1;    // the notice board
    ui::TTimer* Timer1;  // heading reveal
    ui::TTimer* Timer2;  // plaque animation

    void Timer1Timer();
    void Timer2Timer();
    void FormShow();
    void FormDeactivate();
    void FormClose();

private:
    app::StepCounter revealSteps{20, "Form3.revealSteps"};
    app::StepCounter plaqueSteps{17, "Form3.plaqueSteps"};
};

extern TForm3* Form3;
