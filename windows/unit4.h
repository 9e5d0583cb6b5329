// TForm4: the FBI menu: the fake service menu after an FBI login.
//
// Five entries press like buttons (icon and caption together) and open the
// FBI site's windows; "UNIX MODE" opens the command console; DISCONNECT blinks
// and closes the menu, which hands the login window back to the prankster.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm4 : public ui::TForm {
public:
    TForm4();

    ui::TImage* Image1;  // "FBI agents search": icon pressed, raised; caption pressed
    ui::TImage* Image2;
    ui::TLabel* Label1;
    ui::TImage* Image3;  // "Report : crime statistics"
    ui::TImage* Image4;
    ui::TLabel* Label2;
    ui::TImage* Image5;  // "Info about most wanted"
    ui::TImage* Image6;
    ui::TLabel* Label3;
    ui::TLabel* Label4;  // heading "Federal Bureau of Investigation"
    ui::TLabel* Label5;  // heading "Latest files"
    ui::TImage* Image7;  // "who's online"
    ui::TImage* Image8;
    ui::TLabel* Label6;
    ui::TImage* Image9;  // "FBI central server"
    ui::TImage* Image10;
    ui::TLabel* Label7;
    ui::TLabel* Label8;  // raised captions
    ui::TLabel* Label9;
    ui::TLabel* Label10;
    ui::TImage* Image11;  // DISCONNECT pressed, raised
    ui::TImage* Image12;
    ui::TLabel* Label11;
    ui::TLabel* Label12;
    ui::TLabel* Label13;  // "UNIX MODE"
    ui::TTimer* Timer1;   // DISCONNECT's blink-and-close

    void Image2MouseDown();
    void Image2MouseUp();
    void Label8MouseDown();
    void Label8MouseUp();
    void Image8MouseDown();
    void Image8MouseUp();
    void Label9MouseDown();
    void Label9MouseUp();
    void Image10MouseDown();
    void Image10MouseUp();
    void Label10MouseDown();
    void Label10MouseUp();
    void Image4MouseDown();
    void Image4MouseUp();
    void Label2MouseDown();
    void Label2MouseUp();
    void Image6MouseDown();
    void Image6MouseUp();
    void Label3MouseDown();
    void Label3MouseUp();
    void Image12MouseDown();
    void Image12MouseUp();
    void Label13Click();
    void Timer1Timer();

private:
    app::StepCounter exitBlink{11, "Form4.exitBlink"};
};

extern TForm4* Form4;
