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
#pragma once

#include "ui/controls.h"

namespace app {

class StepCounter {
public:
    explicit constexpr StepCounter(int modulus) : modulus_(modulus) {}
    int next() { value_ = (value_ + 1) % modulus_; return value_; }
    int value() const { return value_; }
    int modulus() const { return modulus_; }

private:
    int modulus_;
    int value_ = 0;
};

inline int BlinkStep(StepCounter& counter, ui::TControl* raised)
{
    const int step = counter.next();
    if (step >= 1 && step <= 9)
        raised->SetVisible(step % 2 == 1);
    return step;
}

}  // namespace app
