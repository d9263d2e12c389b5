#include "platform/Clock.h"

#include <QTimer>

#include <chrono>
#include <thread>

namespace platform {

namespace {

class SystemTimer : public ClockTimer
{
public:
    SystemTimer(int32_t intervalMs, std::function<void()> tick)
    {
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start(intervalMs);
    }

private:
    QTimer timer_;
};

class SystemClock : public Clock
{
public:
    int64_t NowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Sleep(int32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    std::unique_ptr<ClockTimer> StartTimer(int32_t intervalMs, std::function<void()> tick) override
    {
        return std::make_unique<SystemTimer>(intervalMs, std::move(tick));
    }
};

SystemClock systemClock;
ServiceSlot<Clock> clockSlot = ServiceSlot<Clock>::Optional("program clock", systemClock);

} // namespace

ServiceSlot<Clock> &ProgramClockSlot()
{
    return clockSlot;
}

Clock &ProgramClock()
{
    return clockSlot.Get();
}

} // namespace platform
