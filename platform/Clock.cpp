/*
 * Backs the clock slot with real time: a steady counter, a thread sleep and Qt timers. Callers get
 * whichever clock the slot holds through ProgramClock.
 */
#include "platform/Clock.h"

#include "platform/ServiceSlotDefinition.h"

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
        // The connection has no context object, so tick runs directly in the thread whose event
        // loop fires the timer; destroying timer_ ends both.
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

} // namespace

QM_OPTIONAL_SLOT(Clock, ProgramClockSlot, "program clock", systemClock)

Clock &ProgramClock()
{
    return ProgramClockSlot().Get();
}

} // namespace platform
