#include "ui/timer.h"

#include "ui/application.h"
#include "ui/layer.h"

namespace ui {

TTimer::TTimer(int interval, std::function<void()> onTimer, bool enabled)
    : OnTimer(std::move(onTimer)), interval_(interval)
{
    Layer::RegisterTimer(this);
    SetEnabled(enabled);
}

TTimer::~TTimer()
{
    if (Application)
        Layer::UnregisterTimer(this);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;  // a running timer keeps its phase
    enabled_ = enabled;
    if (enabled_)
        due_ = Application->Now() + Period();  // armed from zero
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_)
        due_ = Application->Now() + Period();
}

void TTimer::Fire(std::int64_t now)
{
    // The next deadline stays on this timer's grid; ticks missed while the
    // program was busy are merged into this one.
    due_ += Period();
    if (due_ <= now)
        due_ += ((now - due_) / Period() + 1) * Period();
    if (OnTimer)
        Application->Guard(OnTimer);
}

}  // namespace ui
