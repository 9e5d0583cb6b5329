// The platform start-up: what must be settled before Qt opens the display and
// checked right after it has.
//
// Before Qt starts (BeforeQtStarts): the X11 platform is chosen whatever the
// environment asks for (QT_QPA_PLATFORM=wayland is common on Wayland
// desktops), so that windows stand where they are designed; no display at
// all is one clear line and status 1, and so is an X platform that Qt cannot
// load. Only the offscreen platform, which shows nothing (the tests and
// tools draw on it), is kept. Terminating
// signals and the desktop ending the session end the program at once. Qt's
// message handler is ours while the display opens: a display that cannot be
// opened is one clear line and status 1, not Qt's abort.
// After Qt has started (AfterQtStarted): a display of fewer than 15 bits of
// colour is refused the same way; on X, a held key repeats as presses alone.
// The X server going away is one clear line and status 1 (EndIfDisplayLost):
// every loop looks at the connection after each pass, and Qt's complaint
// about it, or its exit(), ends the program the same way. (Qt's X11 back
// end calls exit() there in Qt 6.4 and 6.8; Qt 6.11's only asks the
// application's event loop to quit, which the program's own loops do not
// run, and complains again at every pass.)
#include "ui/platform.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QScreen>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/x11.h"

namespace ui {

namespace {

// The desktop ending the session, or a terminating signal: the program ends
// at once, with no further handler and no modal loop returning.
void EndAtOnce(int)
{
    _exit(0);
}

// The program's connection to the X server while the application lives
// (null off X11, and before and after).
std::atomic<xcb_connection_t*> xServer{nullptr};
bool applicationAlive = false;

// Qt's X11 back end of Qt 6.4 and 6.8 calls exit() when the X server goes
// away. Static destructors would then run under a live window system: end
// at once instead, with the line that says why.
void EndWithoutDestructors()
{
    if (!applicationAlive)
        return;
    EndIfDisplayLost();
    _exit(1);
}

// While Qt opens the display: a display that cannot be opened is one clear
// line and status 1, not Qt's abort (and its core file).
bool openingDisplay = false;
bool displayRefused = false;   // the X platform loaded, and the display did not answer
bool platformMissing = false;  // Qt found no X platform, or could not load it
QtMessageHandler previousHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt's complaint about a lost X server: the program's own line instead.
    EndIfDisplayLost();
    if (openingDisplay) {
        if (message.contains(QLatin1String("could not connect to display")))
            displayRefused = true;
        else if (message.startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
                 message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
            platformMissing = true;
        if (type == QtFatalMsg && platformMissing && !displayRefused) {
            std::fprintf(stderr,
                         "morvane: Qt's X11 platform (xcb) cannot be loaded; "
                         "it comes with the package qt6-qpa-plugins\n");
            _exit(1);
        }
        if (type == QtFatalMsg) {
            const char* display = std::getenv("DISPLAY");
            if (display && *display)
                std::fprintf(stderr, "morvane: cannot open the X display \"%s\"\n", display);
            else
                std::fprintf(stderr, "morvane: cannot open the X display (DISPLAY is not set)\n");
            _exit(1);
        }
        if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
            return;  // the platform's own complaints: the line above says it once
        // Started where XDG_RUNTIME_DIR is not set (a root shell, su), Qt uses
        // a private folder of its own in the temporary folder, made on the
        // first such start, and says so on every start: nothing for the
        // prankster to act on.
        if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt draws on X only in 15-bit colour or more; on a display of fewer colours
// (8-bit, say) its painting fails and the program would crash in it. Such a
// display is one clear line and status 1, like one that cannot be opened.
void RefuseAColourPoorDisplay()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen || screen->depth() >= 15)
        return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "morvane: the X display \"%s\" shows %d-bit colour; the program needs 15-bit colour or more\n",
                 display ? display : "", screen->depth());
    _exit(1);
}

// XDG_RUNTIME_DIR that is no private folder of the user's own (missing, a
// file, another user's, open to others, not writable): Qt and the sound
// library each complain of it on the terminal, and neither can use it. The
// program then takes the user's usual runtime folder where that one is sound
// (the sound server is found there), and otherwise goes on as if none were
// set, as from a root shell.
bool PrivateFolder(const char* path)
{
    struct stat st {};
    return path && *path == '/' && stat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 07777) == 0700 && access(path, W_OK | X_OK) == 0;
}

void SettleRuntimeFolder()
{
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (!given || PrivateFolder(given))
        return;
    const std::string usual = "/run/user/" + std::to_string(geteuid());
    if (PrivateFolder(usual.c_str()))
        setenv("XDG_RUNTIME_DIR", usual.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

void ChoosePlatform()
{
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "morvane: cannot open the X display (DISPLAY is not set)\n");
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // With no session bus, Qt's accessibility bridge would fork a D-Bus
    // launcher at start-up: point it at a bus that is not there instead.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/morvane-no-session-bus");
}

}  // namespace

void BeforeQtStarts()
{
    SettleRuntimeFolder();
    ChoosePlatform();
    std::signal(SIGTERM, EndAtOnce);
    std::signal(SIGINT, EndAtOnce);
    std::signal(SIGHUP, EndAtOnce);
    QApplication::setDesktopSettingsAware(false);
    previousHandler = qInstallMessageHandler(OnQtMessage);
    openingDisplay = true;
}

void AfterQtStarted()
{
    openingDisplay = false;
    RefuseAColourPoorDisplay();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        xServer = XConnection();
        applicationAlive = true;
        std::atexit(EndWithoutDestructors);
        DetectableAutoRepeat();
    }
}

void PlatformEnds()
{
    applicationAlive = false;
    xServer = nullptr;
}

void EndIfDisplayLost()
{
    // Called from any thread (Qt's messages come from its own threads too):
    // the first to find the connection broken says so, any other waits for
    // the end it brings.
    xcb_connection_t* c = xServer;
    if (!c || !xcb_connection_has_error(c))
        return;
    if (!xServer.compare_exchange_strong(c, nullptr))
        for (;;)
            pause();
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "morvane: lost the connection to the X display \"%s\"\n", name ? name : "");
    _exit(1);
}

}  // namespace ui
