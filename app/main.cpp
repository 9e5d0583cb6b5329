// MORVANE: start-up. Initialise the window layer, name the program, create the
// window set and run the event loop until the login window is closed.
//
// The program has no options of its own. It answers --help and --version, as
// every program on the desktop does, without opening a window; any other
// argument is ignored and the prank opens as always.
#include <malloc.h>
#include <cstdio>
#include <cstring>

#include "app/windowset.h"
#include "pictures.h"
#include "ui/application.h"

namespace {

const char kHelp[] =
    "Usage: morvane [--help | --version]\n"
    "\n"
    "Stages a fake break-in into a government computer in front of onlookers:\n"
    "an agency login, ACCESS GRANTED, a fake FBI menu, a virus upload and a\n"
    "trace-back that reveals the prankster's own e-mail address and phone\n"
    "number, then it closes itself. Nothing touches a network.\n"
    "\n"
    "To prepare it, move the mouse into the login window's lower-left corner\n"
    "and click the face that appears. CANCEL ends the program at once.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Any other argument is ignored. See morvane(6).\n";

// Prints the text; a failed write (a closed or full output) is status 1.
int Answer(const char* text)
{
    std::fputs(text, stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return Answer(kHelp);
        if (std::strcmp(argv[i], "--version") == 0)
            return Answer("morvane " MORVANE_VERSION "\n");
    }
    // One heap for every thread: the buffers that the picture thread decodes
    // through then go back with the trim at the end of the start, instead of
    // staying, scattered among the pictures it keeps, in a heap of its own.
    mallopt(M_ARENA_MAX, 1);
    ui::TApplication application(argc, argv);
    application.SetTitle("MORVANE");
    application.SetIcon(pic::icon_com_32);
    app::StartWindowSet();
    application.Run();
    application.DestroyForms();
    return 0;
}
