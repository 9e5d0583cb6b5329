// The fields of the window set that take text, and how many characters each
// takes: the login ID and password and the control panel's ID stop at 18, the
// agent search's NAME at 30, the others take any amount (as far as memory
// goes), typed or pasted.
#pragma once

#include <cstddef>
#include <string>

#include "ui/ui.h"
#include "windows/unit1.h"
#include "windows/unit11.h"
#include "windows/unit2.h"
#include "windows/unit7.h"

struct FieldCase {
    const char* name;
    ui::TForm* (*form)();
    ui::TWinControl* (*field)();
    std::size_t limit;  // in characters; 0: none
};

inline const FieldCase kFields[] = {
    {"login ID", []() -> ui::TForm* { return Form1; }, []() -> ui::TWinControl* { return Form1->Edit1; }, 18},
    {"login password", []() -> ui::TForm* { return Form1; }, []() -> ui::TWinControl* { return Form1->MaskEdit1; }, 18},
    {"control panel ID", []() -> ui::TForm* { return Form2; }, []() -> ui::TWinControl* { return Form2->Edit2; }, 18},
    {"control panel PASS", []() -> ui::TForm* { return Form2; }, []() -> ui::TWinControl* { return Form2->Edit1; }, 0},
    {"e-mail address", []() -> ui::TForm* { return Form2; }, []() -> ui::TWinControl* { return Form2->Edit3; }, 0},
    {"phone number", []() -> ui::TForm* { return Form2; }, []() -> ui::TWinControl* { return Form2->Edit4; }, 0},
    {"server list", []() -> ui::TForm* { return Form2; }, []() -> ui::TWinControl* { return Form2->ComboBox1; }, 0},
    {"agent search NAME", []() -> ui::TForm* { return Form7; }, []() -> ui::TWinControl* { return Form7->Edit1; }, 30},
    {"console command", []() -> ui::TForm* { return Form11; }, []() -> ui::TWinControl* { return Form11->Edit1; }, 0},
};

// The text a field holds; none for a control that is no field.
inline std::string FieldText(ui::TWinControl* c)
{
    if (auto* e = dynamic_cast<ui::TCustomEdit*>(c))
        return e->Text();
    if (auto* b = dynamic_cast<ui::TComboBox*>(c))
        return b->Text();
    return {};
}
