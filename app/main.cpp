// MORVANE: start-up. Initialise the window layer, name the program, create the
// window set and run the event loop until the login window is closed.
//
// The program has no options of its own. It answers --help and --version, as
// every program on the desktop does, without opening a window; any other
// argument is ignored and the prank opens as always.
//
// The window layer keeps Qt's offscreen platform for the stage and the tools,
// which draw on it; the program itself is for a screen, and on that platform
// it would play its whole show unseen, so it refuses it.
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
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
    if (const char* platform = std::getenv("QT_QPA_PLATFORM");
        platform && std::strncmp(platform, "offscreen", 9) == 0) {
        std::fputs(
            "morvane: Qt's offscreen platform (QT_QPA_PLATFORM) shows no window; the program needs an X display\n",
            stderr);
        return 1;
    }
    // One heap for every thread: what the toolkit's own threads allocate
    // then goes back with the trim at the end of the start, instead of
    // staying in a heap of each thread's own, which the trim leaves be.
    mallopt(M_ARENA_MAX, 1);
    ui::TApplication application(argc, argv);
    application.SetTitle("MORVANE");
    application.SetIcon(pic::icon_com_32);
    app::StartWindowSet();
    application.Run();
    application.DestroyForms();
    return 0;
}
