// TForm2: the control panel: the prankster's hidden settings.
//
// The settings are the live state of the panel's own controls, read by the
// other windows at the moment they need them: the server list (applied to the
// login window's banner and seal by the OK sequence), the accepted ID and
// password, the analyzer switch, and the e-mail address and phone number that
// the trace window reveals. Nothing is copied or saved.
#pragma once

#include <string>

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm2 : public ui::TForm {
public:
    TForm2();

    // The target servers, as the server list names them: the OK sequence
    // turns them into the login window's banner and seal, and the FBI central
    // server picks its refusal by them.
    static inline const std::string kFbi = "FBI - Federal Bureau of Investigation";
    static inline const std::string kPentagon = "Pentagon - U.S. Department of Defense";
    static inline const std::string kKoan = "公安調査庁";

    ui::TLabel* Label1;        // heading of the server list
    ui::TImage* Image1;        // OK ("I agree"), pressed
    ui::TImage* Image2;        // OK ("I agree"), raised
    ui::TImage* Image3;        // title picture: a click leaves the panel
    ui::TImage* Image4;        // ABOUT, pressed
    ui::TImage* Image5;        // ABOUT, raised
    ui::TComboBox* ComboBox1;  // target server
    ui::TGroupBox* GroupBox1;  // ID and password setting
    ui::TLabel* Label3;
    ui::TLabel* Label4;
    ui::TCheckBox* CheckBox2;  // password analyzer switch
    ui::TEdit* Edit1;          // accepted password
    ui::TEdit* Edit2;          // accepted ID
    ui::TGroupBox* GroupBox2;  // trace-back settings and instructions
    ui::TLabel* Label2;
    ui::TLabel* Label5;
    ui::TLabel* Label6;
    ui::TLabel* Label7;
    ui::TLabel* Label8;
    ui::TLabel* Label9;
    ui::TEdit* Edit3;    // e-mail address
    ui::TEdit* Edit4;    // phone number
    ui::TTimer* Timer1;  // OK sequence

    void Image2MouseDown();
    void Image2MouseUp();
    void Image3Click();
    void Image5MouseDown();
    void Image5MouseUp();
    void CheckBox2Click();
    void Timer1Timer();

private:
    void ApplyTargetServer();

    app::StepCounter okSteps{12, "Form2.okSteps"};  // never reset: later runs take one tick more
};

extern TForm2* Form2;
