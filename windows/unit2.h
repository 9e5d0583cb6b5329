// TForm2: the control panel: the prankster's hidden settings.
#pragma once

#include "ui/ui.h"

class TForm2 : public ui::TForm {
public:
    TForm2();
};

extern TForm2* Form2;
