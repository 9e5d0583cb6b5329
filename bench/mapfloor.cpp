// morvane-mapfloor: how long the desktop itself takes to put a new window on
// the screen. A bare X client (no toolkit, nothing painted) makes an owner
// window, then maps windows like the program's (a transient of the owner,
// without decoration, at a place of its own choosing) one at a time, each
// filled by the X server with a colour of its own. The time from the map
// request to the window's first expose is what any program pays under this
// window manager and this load before it can paint; with --screen, the time
// until the colour is on the screen itself (Xvfb's screen file), which under a
// compositing window manager also waits for the compositor's next frame. The
// milestones of bench/road.sh where a window appears are read against it.
//
// With --qt the windows are plain Qt windows instead (frameless, transients of
// a Qt owner window at OWNER, each one colour), of the size and at the place
// PLACE ("X,Y,W,H" on the screen), made ahead and each shown by a precise
// timer DELAY ms after it was set, as the program's timers show its windows:
// the time from the timer's due moment until the screen changes at the
// window's middle is
// what the same window costs a Qt program doing nothing else, under this
// window manager and load.
//
//   morvane-mapfloor [--screen FILE] [COUNT]
//   morvane-mapfloor --screen FILE --qt PLACE [--owner OWNER] [--delay DELAY] [COUNT]
//
// COUNT windows (default 20); prints "median M worst W" in ms: to the screen
// with --screen, else to the expose.
#include <xcb/xcb.h>
#include <QApplication>
#include <QPainter>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "screenfile.h"

namespace {

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

// Whether the first expose of WINDOW has come; false while it has not.
bool Exposed(xcb_connection_t* c, xcb_window_t window)
{
    bool hit = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        hit = hit ||
              ((e->response_type & 0x7f) == XCB_EXPOSE && reinterpret_cast<xcb_expose_event_t*>(e)->window == window);
        std::free(e);
    }
    return hit;
}

void Sync(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void Report(std::vector<double> took)
{
    std::sort(took.begin(), took.end());
    std::printf("median %.1f worst %.1f\n", took[took.size() / 2], took.back());
}

bool ParseRect(const char* text, QRect* rect)
{
    int x, y, w, h;
    if (!text || std::sscanf(text, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
        return false;
    *rect = QRect(x, y, w, h);
    return true;
}

// A frameless window of one colour and of a fixed size (which a tiling
// window manager floats, as it floats the program's windows). Where the
// window manager puts it, its middle is kept in MIDDLE for the watcher
// thread: a desktop that centres windows (i3 over their owner) is followed.
class Plain : public QWidget {
public:
    Plain(QRgb colour, QWidget* owner, std::atomic<uint64_t>* middle = nullptr)
        : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), colour_(colour), middle_(middle)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(colour_)); }
    void moveEvent(QMoveEvent*) override
    {
        if (middle_ && isVisible())
            *middle_ = uint64_t(uint32_t(geometry().center().x())) << 32 | uint32_t(geometry().center().y());
    }

private:
    QRgb colour_;
    std::atomic<uint64_t>* middle_;
};

// The plain Qt windows of --qt, one at a time. A thread of its own watches
// the screen file, so that the loop sleeps as a program's loop does until its
// timer is due.
int RunQt(int argc, char** argv, const bench::ScreenFile& screen, QRect place, QRect ownerPlace, int delay, int count)
{
    QApplication app(argc, argv);
    Plain owner(0x404040, nullptr);
    owner.setWindowTitle(QStringLiteral("mapfloor owner"));
    owner.setGeometry(ownerPlace);
    owner.setFixedSize(ownerPlace.size());
    owner.show();

    const auto packed = [](QPoint p) { return uint64_t(uint32_t(p.x())) << 32 | uint32_t(p.y()); };
    std::atomic<uint64_t> middle{packed(place.center())};
    std::vector<double> took;
    std::unique_ptr<Plain> window;
    std::thread watcher;
    int failed = 0;

    // Waits on the watcher thread for the first change at the window's middle
    // (as the road's watch counts a window appearing: a window manager that
    // zooms or fades a new window in shows it changed before it shows its
    // colour), then hands the time since DUE to DONE on the loop.
    auto watch = [&](uint32_t colour, double due, const std::function<void(double)>& done) {
        if (watcher.joinable())
            watcher.join();
        const uint64_t m0 = middle;
        const uint32_t before = screen.Rgb(std::clamp(int(int32_t(m0 >> 32)), 0, int(screen.width) - 1),
                                           std::clamp(int(int32_t(m0 & 0xffffffff)), 0, int(screen.height) - 1));
        if (before == colour)
            std::fprintf(stderr, "morvane-mapfloor: the window's colour is on the screen before its show\n");
        watcher = std::thread([&, before, due, done] {
            const double deadline = NowMs() + 5000 + std::max(0.0, due - NowMs());
            double at = -1;
            while (NowMs() < deadline) {
                const uint64_t m = middle;
                const int cx = std::clamp(int(int32_t(m >> 32)), 0, int(screen.width) - 1);
                const int cy = std::clamp(int(int32_t(m & 0xffffffff)), 0, int(screen.height) - 1);
                if (screen.Rgb(cx, cy) != before) {
                    at = NowMs();
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            QMetaObject::invokeMethod(
                &app, [done, at, due] { done(at < 0 ? -1 : at - due); }, Qt::QueuedConnection);
        });
    };

    std::function<void(int)> step = [&](int i) {
        if (i == count) {
            app.quit();
            return;
        }
        const QRgb colour = i % 2 ? 0xc05020 : 0x2050c0;
        middle = packed(place.center());
        window = std::make_unique<Plain>(colour, &owner, &middle);
        window->setWindowTitle(QStringLiteral("mapfloor"));
        window->setGeometry(place);
        window->setFixedSize(place.size());
        window->winId();  // made ahead, as the program readies its windows
        const double due = NowMs() + delay;
        QTimer::singleShot(delay, Qt::PreciseTimer, window.get(), [&] { window->show(); });
        watch(colour, due, [&, i](double late) {
            if (late < 0) {
                ++failed;
                app.quit();
                return;
            }
            if (i >= 0)  // the first window warms the toolkit up, as the program readies its windows
                took.push_back(late);
            QTimer::singleShot(150, [&, i] {
                window.reset();
                QTimer::singleShot(150, [&, i] { step(i + 1); });
            });
        });
    };
    // The owner first, settled on the screen, then the windows.
    QTimer::singleShot(500, [&] { step(-1); });
    app.exec();
    if (watcher.joinable())
        watcher.join();
    if (failed || took.empty()) {
        std::fprintf(stderr, "morvane-mapfloor: a window never appeared\n");
        return 1;
    }
    Report(took);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* screenPath = nullptr;
    const char* qtPlace = nullptr;
    const char* ownerText = nullptr;
    int delay = 1000;
    int arg = 1;
    for (; arg + 1 < argc; arg += 2) {
        if (std::strcmp(argv[arg], "--screen") == 0)
            screenPath = argv[arg + 1];
        else if (std::strcmp(argv[arg], "--qt") == 0)
            qtPlace = argv[arg + 1];
        else if (std::strcmp(argv[arg], "--owner") == 0)
            ownerText = argv[arg + 1];
        else if (std::strcmp(argv[arg], "--delay") == 0)
            delay = std::max(0, std::atoi(argv[arg + 1]));
        else
            break;
    }
    const int count = argc > arg ? std::max(1, std::atoi(argv[arg])) : 20;
    bench::ScreenFile screen;
    if (screenPath && !screen.Open(screenPath)) {
        std::fprintf(stderr, "morvane-mapfloor: cannot read the screen file '%s'\n", screenPath);
        return 1;
    }
    if (qtPlace) {
        QRect place, ownerPlace(100, 100, 800, 600);
        if (!screenPath || !ParseRect(qtPlace, &place) || (ownerText && !ParseRect(ownerText, &ownerPlace))) {
            std::fprintf(stderr, "morvane-mapfloor: --qt X,Y,W,H needs --screen FILE; --owner is X,Y,W,H\n");
            return 1;
        }
        return RunQt(argc, argv, screen, place, ownerPlace, delay, count);
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "morvane-mapfloor: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto make = [&](int x, int y, int w, int h, uint32_t colour) {
        const xcb_window_t id = xcb_generate_id(c);
        const uint32_t values[] = {colour, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, root->root, static_cast<int16_t>(x), static_cast<int16_t>(y), w,
                          h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        // WM_NORMAL_HINTS: the place and size are the user's (USPosition, USSize).
        uint32_t hints[18] = {1 | 2, uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h)};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                            hints);
        return id;
    };
    // Waits for the window's expose, or for its colour at (X, Y) on the screen.
    auto await = [&](xcb_window_t w, int x, int y, uint32_t colour) {
        const double deadline = NowMs() + 5000;
        while (NowMs() < deadline) {
            if (screenPath ? screen.Rgb(x, y) == colour : Exposed(c, w))
                return true;
            if (xcb_connection_has_error(c))
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    };

    const xcb_window_t owner = make(100, 100, 800, 600, 0x404040);
    xcb_map_window(c, owner);
    xcb_flush(c);
    if (!await(owner, 500, 400, 0x404040)) {
        std::fprintf(stderr, "morvane-mapfloor: the first window never appeared\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    const uint32_t noDecoration[5] = {2, 0, 0, 0, 0};
    std::vector<double> took;
    for (int i = 0; i < count; ++i) {
        const uint32_t colour = i % 2 ? 0xc05020 : 0x2050c0;
        const int x = 150 + i % 10 * 5, y = 150;
        const xcb_window_t w = make(x, y, 600, 400, colour);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, noDecoration);
        Sync(c);
        Exposed(c, XCB_NONE);  // drops what came so far
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const double t0 = NowMs();
        xcb_map_window(c, w);
        xcb_flush(c);
        if (!await(w, x + 300, y + 200, colour)) {
            std::fprintf(stderr, "morvane-mapfloor: a window never appeared\n");
            return 1;
        }
        took.push_back(NowMs() - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        xcb_destroy_window(c, w);
        xcb_flush(c);
    }
    Report(took);
    xcb_disconnect(c);
    return 0;
}
