// TForm4: the FBI menu: the fake service menu after an FBI login.
#pragma once

#include "ui/ui.h"

class TForm4 : public ui::TForm {
public:
    TForm4();
};

extern TForm4* Form4;
