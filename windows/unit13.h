// TForm13: the trace window: the countdown that ends the program.
#pragma once

#include "ui/ui.h"

class TForm13 : public ui::TForm {
public:
    TForm13();
};

extern TForm13* Form13;
