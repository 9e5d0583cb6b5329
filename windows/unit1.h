// TForm1: the login window, the main window: the stage of the prank.
#pragma once

#include "ui/ui.h"

class TForm1 : public ui::TForm {
public:
    TForm1();
};

extern TForm1* Form1;
