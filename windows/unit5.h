// TForm5: the access-refused box of the FBI central server.
#pragma once

#include "ui/ui.h"

class TForm5 : public ui::TForm {
public:
    TForm5();
};

extern TForm5* Form5;
