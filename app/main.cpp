// MORVANE: start-up. Initialise the window layer, name the program, create the
// window set and run the event loop until the login window is closed.
#include "app/windowset.h"
#include "pictures.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::TApplication application(argc, argv);
    application.SetTitle("MORVANE");
    application.SetIcon(pic::icon_com_32);
    app::StartWindowSet();
    application.Run();
    application.DestroyForms();
    return 0;
}
