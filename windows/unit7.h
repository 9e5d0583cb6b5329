// TForm7: the agent search window of the FBI site.
#pragma once

#include "ui/ui.h"

class TForm7 : public ui::TForm {
public:
    TForm7();
};

extern TForm7* Form7;
