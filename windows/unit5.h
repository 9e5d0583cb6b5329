// TForm5: the access-refused box of the FBI central server.
//
// It picks its refusal from the server list of the control panel each time it
// opens: English for the two American agencies, Japanese for 公安調査庁, none
// for a server name the prankster typed in.
#pragma once

#include "ui/ui.h"

class TForm5 : public ui::TForm {
public:
    TForm5();

    ui::TLabel* Label1;  // the English refusal
    ui::TImage* Image1;  // OK pressed, raised
    ui::TImage* Image2;
    ui::TImage* Image3;  // warning sign
    ui::TLabel* Label2;  // the Japanese refusal

    void FormShow();
    void Image2MouseDown();
    void Image2MouseUp();
};

extern TForm5* Form5;
