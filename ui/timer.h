// TTimer: a timer on the program's own timer service (ui/application.cpp).
//
//  - Switching it on arms it from zero: the first tick comes one full interval
//    later. Switching it on while on, or off while off, changes nothing (a
//    running timer keeps its phase).
//  - Ticks are scheduled from their deadlines, so a timeline does not drift;
//    a late timer has at most one tick waiting (missed ticks are merged).
//  - The shortest period is 16 ms, one frame of a 60 Hz screen: a "1 ms" timer
//    ticks as often as the screen can show it.
//  - The handler is called from the event loop that is running at that moment,
//    main or modal; a handler that opens a modal window is entered again by
//    its own later ticks while it waits. That re-entry is wanted behaviour.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

class TTimer {
public:
    static constexpr int kMinPeriod = 16;

    TTimer(int interval, std::function<void()> onTimer, bool enabled = false);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetInterval(int ms);
    int Period() const { return interval_ < kMinPeriod ? kMinPeriod : interval_; }

    std::function<void()> OnTimer;

private:
    // The timer service's calls (ui/application.cpp), through Layer
    // (ui/layer.h), this class's one friend.
    friend struct Layer;
    std::int64_t Due() const { return due_; }
    void Fire(std::int64_t now);  // advances the deadline past now, then runs the handler

    int interval_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
};

}  // namespace ui
