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
//   morvane-mapfloor [--screen FILE] [COUNT]
//
// COUNT windows (default 20); prints "median M worst W" in ms: to the screen
// with --screen, else to the expose.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
        hit = hit || ((e->response_type & 0x7f) == XCB_EXPOSE &&
                      reinterpret_cast<xcb_expose_event_t*>(e)->window == window);
        std::free(e);
    }
    return hit;
}

void Sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

int main(int argc, char** argv)
{
    const char* screenPath = nullptr;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--screen") == 0) {
        screenPath = argv[2];
        arg = 3;
    }
    const int count = argc > arg ? std::max(1, std::atoi(argv[arg])) : 20;
    bench::ScreenFile screen;
    if (screenPath && !screen.Open(screenPath)) {
        std::fprintf(stderr, "morvane-mapfloor: cannot read the screen file '%s'\n", screenPath);
        return 1;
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
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, root->root, x, y, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          root->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        // WM_NORMAL_HINTS: the place and size are the user's (USPosition, USSize).
        uint32_t hints[18] = {1 | 2, uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h)};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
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
        Exposed(c, XCB_NONE);   // drops what came so far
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
    std::sort(took.begin(), took.end());
    std::printf("median %.1f worst %.1f\n", took[took.size() / 2], took.back());
    xcb_disconnect(c);
    return 0;
}
