// morvane-key: one key stroke or one click through the XTEST extension, timed.
//
//   morvane-key KEYSYM_HEX [HOLD_MS]      e.g. morvane-key ff0d 40   (Return)
//   morvane-key button N [HOLD_MS]        e.g. morvane-key button 1 60 (a left click where the pointer is)
//
// Presses the key or button, holds it HOLD_MS (default 40), releases it, and
// after each of the two waits until the X server has handled it (a round trip). Prints
//   press <ms> release <ms>
// on the realtime clock (the one `date +%s%3N` and morvane-pixelwatch read):
// the moments the server had the press and the release, within a fraction of
// a millisecond. xdotool would do the stroke too, but its start-up makes the
// moment uncertain by tens of milliseconds on a busy machine.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sends one fake key event and waits until the server has handled it.
double Fake(xcb_connection_t* c, xcb_window_t root, uint8_t type, uint8_t code)
{
    xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return NowMs();
}

// Presses, holds for holdMs, releases; prints when the server had each; ends
// the connection. The program's exit status.
int Stroke(xcb_connection_t* c, xcb_window_t root, uint8_t pressType, uint8_t releaseType, uint8_t detail, int holdMs)
{
    const double press = Fake(c, root, pressType, detail);
    usleep(static_cast<useconds_t>(holdMs) * 1000);
    const double release = Fake(c, root, releaseType, detail);
    std::printf("press %.3f release %.3f\n", press, release);
    xcb_disconnect(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool button = argc > 2 && std::strcmp(argv[1], "button") == 0;
    if (argc < 2 || (std::strcmp(argv[1], "button") == 0 && argc < 3)) {
        std::fprintf(stderr, "usage: morvane-key KEYSYM_HEX [HOLD_MS] | morvane-key button N [HOLD_MS]\n");
        return 2;
    }
    const int holdArg = button ? 3 : 2;
    const int holdMs = argc > holdArg ? std::atoi(argv[holdArg]) : 40;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "morvane-key: cannot open the display\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    if (button) {
        const auto detail = static_cast<uint8_t>(std::atoi(argv[2]));
        return Stroke(c, root, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, detail, holdMs);
    }
    const xcb_keysym_t keysym = static_cast<xcb_keysym_t>(std::strtoul(argv[1], nullptr, 16));

    // The keycode that carries the keysym, from the server's keyboard map.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map) {
        std::fprintf(stderr, "morvane-key: no keyboard map\n");
        return 1;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    for (int k = 0; k < count && !code; ++k)
        for (int j = 0; j < map->keysyms_per_keycode; ++j)
            if (syms[k * map->keysyms_per_keycode + j] == keysym) {
                code = static_cast<xcb_keycode_t>(setup->min_keycode + k);
                break;
            }
    std::free(map);
    if (!code) {
        std::fprintf(stderr, "morvane-key: no key carries keysym 0x%x\n", keysym);
        return 1;
    }
    return Stroke(c, root, XCB_KEY_PRESS, XCB_KEY_RELEASE, code, holdMs);
}
