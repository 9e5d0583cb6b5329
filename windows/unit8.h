// TForm8: the download window of the FBI site.
#pragma once

#include "ui/ui.h"

class TForm8 : public ui::TForm {
public:
    TForm8();
};

extern TForm8* Form8;
