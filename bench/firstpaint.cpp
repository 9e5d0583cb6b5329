// libmorvane-firstpaint.so: an LD_PRELOAD hook that notes when a program first
// puts pixels into one of its mapped windows on the X server -- the moment its
// first window is painted on the screen.
//
// It wraps the xcb calls that Qt's X11 back end maps windows and pushes its
// backing store with, passes every call on unchanged, and at the first image
// or copy into a window it has seen mapped, appends the lines
//   first_paint_ms=<ms since MORVANE_BENCH_T0_NS>
//   first_paint_cpu_ms=<CPU time of the process so far, all its threads>
//   first_paint_thread_cpu_ms=<CPU time of the thread that paints>
// to the file named by MORVANE_BENCH_OUT. Used by bench/startup.sh on MORVANE
// and on the minimal Qt program alike, so both are timed the same way.
// With MORVANE_BENCH_END_AT_PAINT=1 the process ends right there, so that
// what a profiler or `perf stat` counts is the start and nothing after it.
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>

namespace {

std::mutex lock;
std::set<xcb_window_t>& Mapped()
{
    static std::set<xcb_window_t> mapped;
    return mapped;
}
std::atomic<bool> done{false};

void NoteMap(xcb_window_t w)
{
    std::lock_guard<std::mutex> g(lock);
    Mapped().insert(w);
}

long long Clock(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void NotePaint(xcb_drawable_t d)
{
    if (done.load())
        return;
    {
        std::lock_guard<std::mutex> g(lock);
        if (!Mapped().count(d))
            return;
    }
    if (done.exchange(true))
        return;
    const long long now = Clock(CLOCK_MONOTONIC);
    const long long cpu = Clock(CLOCK_PROCESS_CPUTIME_ID);
    const long long threadCpu = Clock(CLOCK_THREAD_CPUTIME_ID);
    const char* t0 = std::getenv("MORVANE_BENCH_T0_NS");
    const char* out = std::getenv("MORVANE_BENCH_OUT");
    if (t0 && out) {
        if (FILE* f = std::fopen(out, "a")) {
            std::fprintf(f, "first_paint_ms=%.3f\nfirst_paint_cpu_ms=%.3f\nfirst_paint_thread_cpu_ms=%.3f\n",
                         static_cast<double>(now - std::atoll(t0)) / 1e6, static_cast<double>(cpu) / 1e6,
                         static_cast<double>(threadCpu) / 1e6);
            std::fclose(f);
        }
    }
    const char* end = std::getenv("MORVANE_BENCH_END_AT_PAINT");
    if (end && *end == '1')
        _exit(0);
}

// The real function. Qt's X11 plugin is loaded with its libraries in a scope
// of their own, where RTLD_NEXT does not look: ask the library itself then.
template <class F>
F Next(const char* name, const char* library = "libxcb.so.1")
{
    if (void* f = dlsym(RTLD_NEXT, name))
        return reinterpret_cast<F>(f);
    void* lib = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        lib = dlopen(library, RTLD_LAZY);
    return reinterpret_cast<F>(lib ? dlsym(lib, name) : nullptr);
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, xcb_window_t w)
{
    static auto real = Next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>("xcb_map_window");
    NoteMap(w);
    return real(c, w);
}

xcb_void_cookie_t xcb_map_window_checked(xcb_connection_t* c, xcb_window_t w)
{
    static auto real = Next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>("xcb_map_window_checked");
    NoteMap(w);
    return real(c, w);
}

// The wrappers' macros take the name of the function they stand in for,
// which cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)

// The MIT-SHM put (xcb/shm.h is not needed: a segment is a 32-bit id).
#define MORVANE_SHM_PUT(name)                                                                                         \
    xcb_void_cookie_t name(xcb_connection_t* c, xcb_drawable_t d, xcb_gcontext_t gc, uint16_t tw, uint16_t th,        \
                           uint16_t sx, uint16_t sy, uint16_t sw, uint16_t sh, int16_t dx, int16_t dy, uint8_t depth, \
                           uint8_t format, uint8_t send, uint32_t seg, uint32_t offset)                               \
    {                                                                                                                 \
        static auto real = Next<decltype(&name)>(#name, "libxcb-shm.so.0");                                           \
        auto r = real(c, d, gc, tw, th, sx, sy, sw, sh, dx, dy, depth, format, send, seg, offset);                    \
        NotePaint(d);                                                                                                 \
        return r;                                                                                                     \
    }
MORVANE_SHM_PUT(xcb_shm_put_image)
MORVANE_SHM_PUT(xcb_shm_put_image_checked)

#define MORVANE_PUT(name)                                                                                        \
    xcb_void_cookie_t name(xcb_connection_t* c, uint8_t format, xcb_drawable_t d, xcb_gcontext_t gc, uint16_t w, \
                           uint16_t h, int16_t x, int16_t y, uint8_t pad, uint8_t depth, uint32_t len,           \
                           const uint8_t* data)                                                                  \
    {                                                                                                            \
        static auto real = Next<decltype(&name)>(#name);                                                         \
        auto r = real(c, format, d, gc, w, h, x, y, pad, depth, len, data);                                      \
        NotePaint(d);                                                                                            \
        return r;                                                                                                \
    }
MORVANE_PUT(xcb_put_image)
MORVANE_PUT(xcb_put_image_checked)

#define MORVANE_COPY(name)                                                                                             \
    xcb_void_cookie_t name(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst, xcb_gcontext_t gc, int16_t sx, \
                           int16_t sy, int16_t dx, int16_t dy, uint16_t w, uint16_t h)                                 \
    {                                                                                                                  \
        static auto real = Next<decltype(&name)>(#name);                                                               \
        auto r = real(c, src, dst, gc, sx, sy, dx, dy, w, h);                                                          \
        NotePaint(dst);                                                                                                \
        return r;                                                                                                      \
    }
MORVANE_COPY(xcb_copy_area)
MORVANE_COPY(xcb_copy_area_checked)
// NOLINTEND(bugprone-macro-parentheses)

}  // extern "C"
