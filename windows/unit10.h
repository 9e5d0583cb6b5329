// TForm10: the Defense department window after a Pentagon login.
#pragma once

#include "ui/ui.h"

class TForm10 : public ui::TForm {
public:
    TForm10();
};

extern TForm10* Form10;
