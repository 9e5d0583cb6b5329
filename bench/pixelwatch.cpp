// morvane-pixelwatch: watches rectangles of the X screen and prints the time
// of every change in them -- what the audience sees, when it sees it.
//
//   morvane-pixelwatch [--screen FILE] NAME=X,Y,W,H [NAME=X,Y,W,H ...]
//
// Every pass reads all rectangles, hashes each and prints, for each rectangle
// whose pixels differ from the last pass,
//   <ms on the realtime clock, with microseconds> <NAME>
// (the first pass prints every rectangle once). A pass runs about every
// 0.5 ms; SIGTERM or SIGINT end the watch. The realtime clock is the one the
// scripts' `date +%s%3N` reads, so script events and changes share one axis.
//
// With --screen, the pixels come from the X server's screen itself: the file
// Xvfb keeps its screen in (-fbdir), mapped into memory and read directly. The
// watch then puts no load on the X server, which the program would otherwise
// have to share with tens of thousands of image requests a second. Without
// it, every pass asks the X server for all rectangles (one round trip).
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "screenfile.h"

namespace {

volatile std::sig_atomic_t stop = 0;
void Stop(int)
{
    stop = 1;
}

struct Rect {
    std::string name;
    int16_t x, y;
    uint16_t w, h;
    uint64_t hash = 0;
    bool seen = false;
};

constexpr uint64_t kFnvSeed = 1469598103934665603ULL;
uint64_t Fnv(const uint8_t* p, int n, uint64_t h = kFnvSeed)
{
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

// The hash of a rectangle of the screen file.
uint64_t Hash(const bench::ScreenFile& screen, const Rect& r)
{
    uint64_t h = kFnvSeed;
    const int bpp = static_cast<int>(screen.bitsPerPixel / 8);
    for (int y = r.y; y < r.y + r.h; ++y)
        h = Fnv(screen.At(r.x, y), r.w * bpp, h);
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Rect> rects;
    const char* screenPath = nullptr;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--screen") == 0) {
        screenPath = argv[2];
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        int x, y, w, h;
        if (!eq || std::sscanf(eq + 1, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "morvane-pixelwatch: cannot read '%s' (NAME=X,Y,W,H)\n", argv[i]);
            return 2;
        }
        rects.push_back({std::string(argv[i], static_cast<std::size_t>(eq - argv[i])), static_cast<int16_t>(x),
                         static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h)});
    }
    if (rects.empty()) {
        std::fprintf(stderr, "usage: morvane-pixelwatch NAME=X,Y,W,H ...\n");
        return 2;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    auto report = [](Rect& r, uint64_t h, double t) {
        if (!r.seen || h != r.hash) {
            std::printf("%.3f %s\n", t, r.name.c_str());
            r.hash = h;
            r.seen = true;
        }
    };
    if (screenPath) {
        bench::ScreenFile screen;
        if (!screen.Open(screenPath)) {
            std::fprintf(stderr, "morvane-pixelwatch: cannot read the screen file '%s'\n", screenPath);
            return 1;
        }
        for (const Rect& r : rects)
            if (r.x < 0 || r.y < 0 || r.x + r.w > static_cast<int>(screen.width) ||
                r.y + r.h > static_cast<int>(screen.height)) {
                std::fprintf(stderr, "morvane-pixelwatch: '%s' lies outside the screen\n", r.name.c_str());
                return 2;
            }
        while (!stop) {
            const double t = NowMs();
            for (Rect& r : rects)
                report(r, Hash(screen, r), t);
            timespec pause{0, 500000};
            nanosleep(&pause, nullptr);
        }
        return 0;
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

    std::vector<xcb_get_image_cookie_t> cookies(rects.size());
    while (!stop) {
        // The pixels are read while the server handles the requests: just after they go out.
        const double sent = NowMs();
        for (std::size_t i = 0; i < rects.size(); ++i)
            cookies[i] =
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, rects[i].x, rects[i].y, rects[i].w, rects[i].h, ~0u);
        xcb_flush(c);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            xcb_get_image_reply_t* r = xcb_get_image_reply(c, cookies[i], nullptr);
            if (!r)
                continue;
            const uint64_t h = Fnv(xcb_get_image_data(r), xcb_get_image_data_length(r));
            std::free(r);
            report(rects[i], h, sent);
        }
        if (xcb_connection_has_error(c))
            break;
        timespec pause{0, 500000};
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(c);
    return 0;
}
