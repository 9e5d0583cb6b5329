/*
 * Fills the global form pointers through the Application object, pausing after the first for a
 * hook, which start-up uses to show that window early.
 */
#include "app/windowset.h"

#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit13.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit7.h"
#include "windows/unit8.h"
#include "windows/unit9.h"

namespace app {

void CreateWindowSet(const std::function<void()>& mainWindowMade)
{
    using ui::Application;
    Form1 = Application->CreateForm<TForm1>();
    // An empty std::function, the default, would throw std::bad_function_call if called.
    if (mainWindowMade)
        mainWindowMade();
    // The order matters elsewhere: morvane-firstshow takes window N as Forms()[N - 1], so N = 2
    // must be Form2.
    Form2 = Application->CreateForm<TForm2>();
    Form3 = Application->CreateForm<TForm3>();
    Form4 = Application->CreateForm<TForm4>();
    Form5 = Application->CreateForm<TForm5>();
    Form6 = Application->CreateForm<TForm6>();
    Form7 = Application->CreateForm<TForm7>();
    Form8 = Application->CreateForm<TForm8>();
    Form9 = Application->CreateForm<TForm9>();
    Form10 = Application->CreateForm<TForm10>();
    Form11 = Application->CreateForm<TForm11>();
    Form12 = Application->CreateForm<TForm12>();
    Form13 = Application->CreateForm<TForm13>();
}

void StartWindowSet()
{
    CreateWindowSet([] { ui::Application->ShowMainForm(); });
    // Runs last, when all thirteen windows exist to be readied.
    ui::Application->PrepareForms();
}

}  // namespace app
