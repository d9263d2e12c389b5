#pragma once
// The time the program runs on. Waits between tries and repeating timers ask this clock
// instead of the machine's, so that a test can put a clock of its own in its place and
// move it by hand: then waits and timers run at once and always alike.
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A repeating timer started by a clock; it stops when destroyed.
class ClockTimer
{
public:
    virtual ~ClockTimer() = default;
};

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds from a fixed start; never goes back.
    virtual int64_t NowMs() = 0;
    // Blocks the thread for the time; no timer runs meanwhile.
    virtual void Sleep(int32_t ms) = 0;
    // Calls tick from the thread's event loop every intervalMs while the result lives.
    virtual std::unique_ptr<ClockTimer> StartTimer(int32_t intervalMs,
                                                   std::function<void()> tick) = 0;
};

// Optional; its null object is the machine's clock (a steady clock, a real sleep, Qt
// timers), which a test replaces with one it moves by hand.
ServiceSlot<Clock> &ProgramClockSlot();
Clock &ProgramClock();

} // namespace platform
