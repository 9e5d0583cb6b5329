// The two mechanisms behind every animation of the program.
//
// A step sequencer is a timer whose handler advances a step counter and
// performs the step of the counter's new value -- in the windows, a switch on
// StepCounter::next() with one case per step. The counter starts at 0, is
// never reset, and so resumes where it stopped: a sequence that stopped itself
// at N - 1 begins its next run with a tick at 0.
//
// The blink-and-close sequence (modulus 11) of an exit button: steps 1..9 show
// and hide its raised picture in turn (shown at odd steps), step 10 closes the
// window and switches the timer off. BlinkStep performs steps 1..9 and returns
// the value, so a window adds only what its last steps do.
//
// Every step counter is entered, while it exists, in a read-only registry
// under its name ("Form1.cancelBlink": the window and the member), so that a
// check from outside -- the tests' random audience -- can read them all
// without the windows handing them out. Only a counter's own handler
// advances it.
#pragma once

#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace app {

class StepCounter {
public:
    StepCounter(int modulus, std::string_view name);  // name: a literal, kept as it is
    ~StepCounter();
    StepCounter(const StepCounter&) = delete;
    StepCounter& operator=(const StepCounter&) = delete;

    // clang-format off
    int next() { value_ = (value_ + 1) % modulus_; return value_; }
    int value() const { return value_; }
    int modulus() const { return modulus_; }
    std::string_view name() const { return name_; }
    // clang-format on

private:
    int modulus_;
    int value_ = 0;
    std::string_view name_;
};

// The step counters that exist now, in the order they were made.
const std::vector<const StepCounter*>& StepCounters();
// The counter of that name, or nullptr.
const StepCounter* FindStepCounter(std::string_view name);

inline int BlinkStep(StepCounter& counter, ui::TControl* raised)
{
    const int step = counter.next();
    if (step >= 1 && step <= 9)
        raised->SetVisible(step % 2 == 1);
    return step;
}

}  // namespace app
