// TForm8: the download window of the FBI site: a gauge that fills from 0% to
// 100% in ten seconds between a computer and a floppy disk, the title the FBI
// menu set, and a memo full of binary digits. At 100% it closes itself.
#pragma once

#include "ui/ui.h"

class TForm8 : public ui::TForm {
public:
    TForm8();

    ui::TImage* Image1;  // floppy
    ui::TImage* Image2;  // computer
    ui::TGauge* Gauge1;
    ui::TLabel* Label1;  // title, set by the FBI menu
    ui::TMemo* Memo1;
    ui::TTimer* Timer1;

    void FormShow();
    void FormClose();
    void Timer1Timer();
};

extern TForm8* Form8;
