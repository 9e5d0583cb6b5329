// TForm1: the login window, the main window: the stage of the prank.
//
// A white terminal screen: the target server's banner and seal, the prompt,
// the ID and password fields, LOGIN and CANCEL. The pictures of the scene
// ("ACCESS DENIED", "ACCESS GRANTED", "CONNECTING" and its dots) lie hidden in
// the prompt's band and are played by the login check's sequences:
//   Timer1  denied: empties the fields on every tick, flashes "ACCESS DENIED"
//   Timer2  granted, FBI: "ACCESS GRANTED", "CONNECTING", the FBI menu (modal)
//   Timer4  granted, Pentagon: the same, then the Defense department window
//   Timer3  CANCEL's blink-and-close: ends the program
// Two hidden doors for the prankster: the white corner at the lower left
// reveals a tiny face that opens the control panel, and a click on "ACCESS
// DENIED" ends the program at once.
#pragma once

#include "app/sequencer.h"
#include "ui/ui.h"

class TForm1 : public ui::TForm {
public:
    TForm1();

    ui::TImage* Image1;        // FBI banner
    ui::TImage* Image2;        // Pentagon banner
    ui::TImage* Image3;        // Japanese agency banner
    ui::TEdit* Edit1;          // login ID
    ui::TMaskEdit* MaskEdit1;  // login password, shown as "*"
    ui::TImage* Image4;        // the captions "ID" and "PASS"
    ui::TImage* Image5;        // LOGIN, pressed
    ui::TImage* Image6;        // LOGIN, raised
    ui::TImage* Image7;        // CANCEL, pressed
    ui::TImage* Image8;        // CANCEL, raised
    ui::TImage* Image10;       // "ACCESS DENIED"
    ui::TImage* Image11;       // "ACCESS GRANTED"
    ui::TTimer* Timer1;        // denied sequence
    ui::TTimer* Timer2;        // granted sequence, FBI
    ui::TImage* Image9;        // "CONNECTING"
    ui::TImage* Image12;       // third dot
    ui::TImage* Image13;       // fourth dot
    ui::TImage* Image14;       // second dot
    ui::TImage* Image15;       // first dot
    ui::TImage* Image16;       // the prompt "Enter your ID and password"
    ui::TImage* Image17;       // FBI seal panel
    ui::TBevel* Bevel1;        // grey rule under the banner
    ui::TImage* Image18;       // Defense seal panel
    ui::TImage* Image19;       // Japanese agency notice panel
    ui::TImage* Image20;       // corner hotspot, white on white
    ui::TImage* Image21;       // control-panel opener, the tiny face
    ui::TTimer* Timer3;        // CANCEL's blink-and-close
    ui::TTimer* Timer4;        // granted sequence, Pentagon

    void Image6MouseDown();
    void Image6MouseUp();
    void Image8MouseDown();
    void Image8MouseUp();
    void Image10Click();
    void Timer1Timer();
    void Timer2Timer();
    void Image21Click();
    void Image20MouseMove();
    void FormMouseMove();
    void Edit1Change();
    void MaskEdit1Change();
    void Timer3Timer();
    void Timer4Timer();
    void FormKeyDown();
    void Edit1KeyDown(const ui::TKey& key);
    void Edit1KeyUp(const ui::TKey& key);
    void MaskEdit1KeyDown(const ui::TKey& key);
    void MaskEdit1KeyUp(const ui::TKey& key);

private:
    // The login check: LOGIN released, or Enter released in a field. Only
    // Enter in the password field plays the sound of a granted FBI login.
    void LoginCheck(bool playsSound);
    // The typed ID and password against the control panel's, read afresh.
    bool TypedLoginMatches() const;
    // One tick of a granted sequence; the agency's window opens modally at
    // step 9 and the sequence's own timer stops at step 10, inside that run.
    void GrantedTick(app::StepCounter& steps, ui::TTimer* timer, ui::TForm* agency);

    // Step counters: never reset, so a later run resumes where the last stopped.
    app::StepCounter deniedSteps{11, "Form1.deniedSteps"};
    app::StepCounter fbiSteps{11, "Form1.fbiSteps"};
    app::StepCounter cancelBlink{11, "Form1.cancelBlink"};
    app::StepCounter pentagonSteps{11, "Form1.pentagonSteps"};
};

extern TForm1* Form1;
