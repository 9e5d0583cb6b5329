// TForm6: the who's-online window of the FBI site: three users, the middle
// one being the ID that the prankster set in the control panel.
#pragma once

#include "ui/ui.h"

class TForm6 : public ui::TForm {
public:
    TForm6();

    ui::TImage* Image2;  // computers: left, right, middle
    ui::TImage* Image4;
    ui::TImage* Image6;
    ui::TLabel* Label1;  // "3 users are now online on this server"
    ui::TLabel* Label2;  // "Administrator"
    ui::TLabel* Label3;  // "user12"
    ui::TLabel* Label4;  // the control panel's ID

    void FormShow();
};

extern TForm6* Form6;
