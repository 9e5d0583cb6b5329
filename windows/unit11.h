// TForm11: the command console of the FBI computer.
#pragma once

#include "ui/ui.h"

class TForm11 : public ui::TForm {
public:
    TForm11();

    ui::TMemo* Memo1;  // the fake system notice
    ui::TMemo* Memo2;  // the prompt "command??"
    ui::TEdit* Edit1;  // the command field

    void Edit1KeyDown(const ui::TKey& key);
};

extern TForm11* Form11;
