// morvane-pixelwatch: watches rectangles of the X screen and prints the time
// of every change in them -- what the audience sees, when it sees it.
//
//   morvane-pixelwatch NAME=X,Y,W,H [NAME=X,Y,W,H ...]
//
// Every pass asks the X server for all rectangles at once (one round trip),
// hashes each and prints, for each rectangle whose pixels differ from the
// last pass,
//   <ms on the realtime clock, with microseconds> <NAME>
// (the first pass prints every rectangle once). A pass runs about every
// 0.5 ms; SIGTERM or SIGINT end the watch. The realtime clock is the one the
// scripts' `date +%s%3N` reads, so script events and changes share one axis.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t stop = 0;
void Stop(int) { stop = 1; }

struct Rect {
    std::string name;
    int16_t x, y;
    uint16_t w, h;
    uint64_t hash = 0;
    bool seen = false;
};

uint64_t Fnv(const uint8_t* p, int n)
{
    uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Rect> rects;
    for (int i = 1; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        int x, y, w, h;
        if (!eq || std::sscanf(eq + 1, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "morvane-pixelwatch: cannot read '%s' (NAME=X,Y,W,H)\n", argv[i]);
            return 2;
        }
        rects.push_back({std::string(argv[i], static_cast<std::size_t>(eq - argv[i])), static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<uint16_t>(w), static_cast<uint16_t>(h)});
    }
    if (rects.empty()) {
        std::fprintf(stderr, "usage: morvane-pixelwatch NAME=X,Y,W,H ...\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "morvane-pixelwatch: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    std::vector<xcb_get_image_cookie_t> cookies(rects.size());
    while (!stop) {
        // The pixels are read while the server handles the requests: just after they go out.
        const double sent = NowMs();
        for (std::size_t i = 0; i < rects.size(); ++i)
            cookies[i] = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, rects[i].x, rects[i].y, rects[i].w,
                                       rects[i].h, ~0u);
        xcb_flush(c);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            xcb_get_image_reply_t* r = xcb_get_image_reply(c, cookies[i], nullptr);
            if (!r)
                continue;
            const uint64_t h = Fnv(xcb_get_image_data(r), xcb_get_image_data_length(r));
            std::free(r);
            if (!rects[i].seen || h != rects[i].hash) {
                std::printf("%.3f %s\n", sent, rects[i].name.c_str());
                rects[i].hash = h;
                rects[i].seen = true;
            }
        }
        if (xcb_connection_has_error(c))
            break;
        timespec pause{0, 500000};
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(c);
    return 0;
}
