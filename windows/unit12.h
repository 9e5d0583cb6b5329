// TForm12: the emitting window: the fake virus upload.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm12 : public ui::TForm {
public:
    TForm12();

    ui::TImage* Image1;  // two computers
    ui::TImage* Image2;  // "VIRUS EMITTING"
    ui::TImage* Image3;  // the three skulls, left to right
    ui::TImage* Image4;
    ui::TImage* Image5;
    ui::TProgressBar* pb;  // the upload's progress: its only record
    ui::TTimer* Timer1;    // the upload
    ui::TTimer* Timer2;    // the skulls

    void FormShow();
    void FormClose();
    void Timer1Timer();
    void Timer2Timer();

private:
    app::StepCounter skullSteps{7, "Form12.skullSteps"};
};

extern TForm12* Form12;
