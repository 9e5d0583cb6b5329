// morvane-mapfloor: how long the desktop itself takes to put a new window on
// the screen. A bare X client (no toolkit, nothing painted) makes an owner
// window, then maps windows like the program's (a transient of the owner,
// without decoration) one at a time and waits for each one's first expose.
// The time from the map request to that expose is what any program pays
// under this window manager and this load, before it can paint; the
// milestones of bench/road.sh where a window appears are read against it.
//
//   morvane-mapfloor [COUNT]     (default 20; prints the median and the worst, in ms)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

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

// Waits for the first expose of WINDOW; false if the connection broke.
bool AwaitExpose(xcb_connection_t* c, xcb_window_t window)
{
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool hit = (e->response_type & 0x7f) == XCB_EXPOSE &&
                         reinterpret_cast<xcb_expose_event_t*>(e)->window == window;
        std::free(e);
        if (hit)
            return true;
    }
    return false;
}

void Sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "morvane-mapfloor: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    auto make = [&](int x, int y, int w, int h) {
        const xcb_window_t id = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, x, y, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        return id;
    };

    const xcb_window_t owner = make(100, 100, 800, 600);
    xcb_map_window(c, owner);
    xcb_flush(c);
    if (!AwaitExpose(c, owner))
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    const uint32_t noDecoration[5] = {2, 0, 0, 0, 0};
    std::vector<double> took;
    for (int i = 0; i < count; ++i) {
        const xcb_window_t w = make(150 + i % 10 * 5, 150, 600, 400);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, noDecoration);
        Sync(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const double t0 = NowMs();
        xcb_map_window(c, w);
        xcb_flush(c);
        if (!AwaitExpose(c, w))
            return 1;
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
