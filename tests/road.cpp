/*
 * Builds longer user actions out of coroutines that await stage steps or one another in strict
 * order; what carries over between them lives in the global forms.
 */
#include "road.h"

#include <utility>

#include "windows/unit1.h"
#include "windows/unit11.h"
#include "windows/unit2.h"

Script OpenControlPanel(Stage& s)
{
    co_await s.MoveTo(Form1, 5, 605);
    co_await s.Click(Form1->Image21);
}

namespace {

// The server is taken by value, so the coroutine's frame keeps it alive across the suspensions
// before SetText uses it.
Script LeavePanelByOk(Stage& s, std::string server, bool analyzer)
{
    co_await OpenControlPanel(s);
    Form2->ComboBox1->SetText(server);
    // A click would toggle a box already checked, so that one is left alone; with analyzer false
    // the box keeps its present state.
    if (analyzer && !Form2->CheckBox2->Checked())
        co_await s.Click(Form2->CheckBox2);
    co_await s.Click(Form2->Image2);
    co_await s.After(300);  // the OK sequence closes the panel within 200 ms
}

}  // namespace

Script PickTarget(Stage& s, std::string server)
{
    // Not a coroutine itself: the caller awaits the script returned here.
    return LeavePanelByOk(s, std::move(server), false);
}

Script BringUpAnalyzer(Stage& s, std::string server)
{
    return LeavePanelByOk(s, std::move(server), true);
}

Script LogIn(Stage& s, std::string id, std::string password)
{
    co_await s.Type(Form1->Edit1, id);
    co_await s.Type(Form1->MaskEdit1, password);
    co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
}

Script LogInToTheFbiMenu(Stage& s)
{
    co_await LogIn(s);
    // The wait counts from the end of LogIn, whose last step is Enter.
    co_await s.After(9900);
}

Script EmitVirus(Stage& s)
{
    co_await s.Type(Form11->Edit1, "emit virus");
    co_await s.Key(Form11->Edit1, ui::VK_RETURN);
}
