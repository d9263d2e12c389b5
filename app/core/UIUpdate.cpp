#include "app/core/UIUpdate.h"

#include "app/core/MainPendingFlags.h"

namespace {

std::function<void()> &Runner()
{
    static std::function<void()> runner;
    return runner;
}

} // namespace

TMainPendingFlags &MainPendingFlags()
{
    static TMainPendingFlags flags;
    return flags;
}

TProgramRunFlags &ProgramRunFlags()
{
    static TProgramRunFlags flags;
    return flags;
}

void SetUIUpdateRunner(std::function<void()> runner)
{
    Runner() = std::move(runner);
}

void RequestUIUpdate()
{
    MainPendingFlags().UIUpdatePending = true;
}

void UpdateUINow()
{
    if (Runner())
        Runner()();
}

void FlushUIUpdate()
{
    if (MainPendingFlags().UIUpdatePending)
        UpdateUINow();
}
