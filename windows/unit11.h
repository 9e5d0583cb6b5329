// TForm11: the command console of the FBI computer.
#pragma once

#include "ui/ui.h"

class TForm11 : public ui::TForm {
public:
    TForm11();
};

extern TForm11* Form11;
