// TForm9: the password analyzer: logs in by itself after twenty seconds.
#pragma once

#include "ui/ui.h"

class TForm9 : public ui::TForm {
public:
    TForm9();
};

extern TForm9* Form9;
