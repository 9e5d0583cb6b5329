// morvane-launch: starts a program with the moment of its exec in the
// environment (MORVANE_BENCH_T0_NS, monotonic clock), so that the first-paint
// hook in the program can tell how long its start took.
//
//   morvane-launch PROGRAM [ARGS...]
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: morvane-launch PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    setenv("MORVANE_BENCH_T0_NS", std::to_string(ns).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror("morvane-launch: exec");
    return 127;
}
