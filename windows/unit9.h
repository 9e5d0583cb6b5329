// TForm9: the password analyzer: logs in by itself after twenty seconds.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm9 : public ui::TForm {
public:
    TForm9();

    ui::TImage* Image1;      // "Processing...." while a run goes on
    ui::TLabel* Label1;      // title line while idle
    ui::TImage* Image2;      // "SUCCEEDED!", where the bar was
    ui::TGauge* Gauge1;      // seconds of a run; never shown
    ui::TProgressBar* Bar1;  // the sweeping bar
    ui::TButton* Button1;    // "process", and "stop" while a run goes on
    ui::TTimer* Timer1;      // bar sweep
    ui::TTimer* Timer2;      // seconds count and success
    ui::TTimer* Timer3;      // "SUCCEEDED!" blink

    void Button1MouseDown();
    void Button1MouseUp();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void FormShow();
    void FormClose();

private:
    void Succeed(ui::TTimer* grantedSequence);

    app::StepCounter successBlink{10, "Form9.successBlink"};
};

extern TForm9* Form9;
