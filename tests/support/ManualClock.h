#pragma once
// A clock that moves only when a test moves it, put in place of the machine's for its
// lifetime. Sleeping moves it without running timers, as a blocked thread would;
// Advance moves it while the event loop would run, firing every timer that falls due on
// the way, in time order.
#include "platform/Clock.h"

#include <map>

class ManualClock : public platform::Clock
{
public:
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    int64_t NowMs() override { return now_; }
    void Sleep(int32_t ms) override;
    std::unique_ptr<platform::ClockTimer> StartTimer(int32_t intervalMs,
                                                     std::function<void()> tick) override;

    void Advance(int64_t ms);
    // The time spent sleeping so far, and the number of sleeps.
    int64_t SleptMs() const { return sleptMs_; }
    int32_t Sleeps() const { return sleeps_; }
    int32_t RunningTimers() const { return static_cast<int32_t>(timers_.size()); }

private:
    struct Timer
    {
        int64_t due = 0;
        int32_t intervalMs = 0;
        std::function<void()> tick;
    };
    class Handle;

    int64_t now_ = 0;
    int64_t sleptMs_ = 0;
    int32_t sleeps_ = 0;
    int32_t nextId_ = 0;
    std::map<int32_t, Timer> timers_;
    ScopedService<platform::Clock> installed_;
};
