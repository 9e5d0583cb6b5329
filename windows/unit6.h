// TForm6: the who's-online window of the FBI site.
#pragma once

#include "ui/ui.h"

class TForm6 : public ui::TForm {
public:
    TForm6();
};

extern TForm6* Form6;
