/*
 * Keeps a list of the living step counters, which they join on construction and leave on
 * destruction, for lookup by name.
 */
#include "app/sequencer.h"

#include <algorithm>

namespace app {

namespace {

std::vector<const StepCounter*>& Registry()
{
    // Made on first use, so a counter constructed during static initialisation finds it ready.
    static std::vector<const StepCounter*> counters;
    return counters;
}

}  // namespace

StepCounter::StepCounter(int modulus, std::string_view name) : modulus_(modulus), name_(name)
{
    Registry().push_back(this);
}

StepCounter::~StepCounter()
{
    auto& counters = Registry();
    counters.erase(std::remove(counters.begin(), counters.end(), this), counters.end());
}

const std::vector<const StepCounter*>& StepCounters()
{
    return Registry();
}

const StepCounter* FindStepCounter(std::string_view name)
{
    // Of two counters sharing a name, the older is found.
    for (const StepCounter* c : Registry())
        if (c->name() == name)
            return c;
    return nullptr;
}

}  // namespace app
