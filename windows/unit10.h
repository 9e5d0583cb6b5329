// TForm10: the Defense department window after a Pentagon login.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm10 : public ui::TForm {
public:
    TForm10();

    ui::TImage* Image1;      // the seal banner
    ui::TImage* Image2;      // DISCONNECT, pressed
    ui::TImage* Image3;      // DISCONNECT, raised
    ui::TImage* Image4;      // DOWNLOAD, pressed
    ui::TImage* Image5;      // DOWNLOAD, raised
    ui::TImage* Image6;      // "CLASSIFIED TOP SECRET !!", blinking
    ui::TImage* Image7;      // clearance notice
    ui::TImage* Image8;      // security act notice
    ui::TListBox* ListBox1;  // the secret files
    ui::TTimer* Timer1;      // DISCONNECT: blink, then close
    ui::TTimer* Timer2;      // the notice blink

    void Image3MouseDown();
    void Image3MouseUp();
    void Image5MouseDown();
    void Image5MouseUp();
    void Timer1Timer();
    void Timer2Timer();

private:
    app::StepCounter exitBlink{11, "Form10.exitBlink"};
    app::StepCounter noticeBlink{3, "Form10.noticeBlink"};
};

extern TForm10* Form10;
