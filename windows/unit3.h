// TForm3: the about window: the program's animated credits.
#pragma once

#include "ui/ui.h"

class TForm3 : public ui::TForm {
public:
    TForm3();
};

extern TForm3* Form3;
