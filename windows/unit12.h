// TForm12: the emitting window: the fake virus upload.
#pragma once

#include "ui/ui.h"

class TForm12 : public ui::TForm {
public:
    TForm12();
};

extern TForm12* Form12;
