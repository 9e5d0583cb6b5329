// morvane-stallwatch: how long the program's windows' thread keeps the X
// server waiting, asked every 2 ms.
//
//   morvane-stallwatch WINDOW_ID
//
// Sends the window the window manager's ping (_NET_WM_PING in a WM_PROTOCOLS
// message), which the toolkit answers from the thread of the windows, and
// waits for the answer before the next ping. Prints one line a ping,
//   <ms> <latency ms>
// with the moment the ping went out on the realtime clock (the one `date
// +%s%3N` reads). A ping the program never answers ends the watch after 5 s;
// so does the window going away or SIGTERM.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

volatile std::sig_atomic_t stop = 0;
void Stop(int)
{
    stop = 1;
}

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (auto* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr)) {
        atom = r->atom;
        std::free(r);
    }
    return atom;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: morvane-stallwatch WINDOW_ID\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    // The answer goes to the root window, to the clients that watch its structure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), ping = Atom(c, "_NET_WM_PING");
    uint32_t sequence = 1;
    while (!stop) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = protocols;
        m.data.data32[0] = ping;
        m.data.data32[1] = sequence;
        m.data.data32[2] = window;
        const double sent = NowMs();
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c);
        bool answered = false;
        while (!answered && !stop) {
            if (NowMs() - sent > 5000)
                return 0;
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                const uint8_t type = e->response_type & 0x7f;
                if (type == 0) {  // an error: the window is gone
                    std::free(e);
                    return 0;
                }
                if (type == XCB_CLIENT_MESSAGE) {
                    auto* r = reinterpret_cast<xcb_client_message_event_t*>(e);
                    if (r->data.data32[0] == ping && r->data.data32[1] == sequence)
                        answered = true;
                }
                std::free(e);
            }
            if (xcb_connection_has_error(c))
                return 0;
            if (!answered) {
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&p, 1, 1);
            }
        }
        if (answered) {
            std::printf("%.1f %.2f\n", sent, NowMs() - sent);
            std::fflush(stdout);
        }
        ++sequence;
        usleep(2000);
    }
    return 0;
}
