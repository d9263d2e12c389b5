/*
 * Keeps time as a plain number and timers in a map by id. StartTimer adds an entry, the returned
 * handle takes it out when destroyed, and Advance runs what falls due on the caller's own thread.
 */
#include "tests/support/ManualClock.h"

#include <algorithm>

class ManualClock::Handle : public platform::ClockTimer
{
public:
    Handle(ManualClock &clock, int32_t id) : clock_(clock), id_(id) {}
    ~Handle() override { clock_.timers_.erase(id_); }

private:
    ManualClock &clock_;
    int32_t id_;
};

ManualClock::ManualClock() : installed_(platform::ProgramClockSlot(), *this) {}

ManualClock::~ManualClock() = default;

void ManualClock::Sleep(int32_t ms)
{
    now_ += ms;
    sleptMs_ += ms;
    ++sleeps_;
}

std::unique_ptr<platform::ClockTimer> ManualClock::StartTimer(int32_t intervalMs,
                                                              std::function<void()> tick)
{
    const int32_t id = nextId_++;
    // At least 1 ms: a zero interval would never move due past end, and Advance would not return.
    timers_[id] = {now_ + std::max(intervalMs, 1), std::max(intervalMs, 1), std::move(tick)};
    return std::make_unique<Handle>(*this, id);
}

void ManualClock::Advance(int64_t ms)
{
    const int64_t end = now_ + ms;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](auto &a, auto &b) { return a.second.due < b.second.due; });
        if (next == timers_.end() || next->second.due > end)
            break;
        now_ = next->second.due;
        // Due moves on before the tick runs, because the tick may erase this entry. With an
        // interval of 10, Advance(25) from 0 ticks at 10 and 20.
        next->second.due += next->second.intervalMs;
        // The tick may stop or start timers, this one included.
        std::function<void()> tick = next->second.tick;
        tick();
    }
    now_ = end;
}
