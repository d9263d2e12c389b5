/*
 * Tracks a running operation and its cancel request in two process-wide flags. The scope's
 * constructor saves the previous busy and running states for its destructor to restore, and both
 * clear the request.
 */
#include "foundation/LongOperation.h"

#include "foundation/ProgramFlags.h"

namespace {

bool running = false;
bool cancelRequested = false;

} // namespace

LongOperationScope::LongOperationScope() : wasBusy_(IsProgramBusy()), wasRunning_(running)
{
    SetProgramFlags(kProgramBusy, true);
    running = true;
    cancelRequested = false;
}

LongOperationScope::~LongOperationScope()
{
    SetProgramFlags(kProgramBusy, wasBusy_);
    running = wasRunning_;
    cancelRequested = false;
}

bool IsLongOperationRunning()
{
    return running;
}

void RequestLongOperationCancel()
{
    // A request made while nothing runs is ignored.
    if (running)
        cancelRequested = true;
}

bool LongOperationCancelRequested()
{
    return cancelRequested;
}
