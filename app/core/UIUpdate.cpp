/*
 * Keeps the refresh request as a flag in a function-local static and runs the refresh through a
 * service slot.
 */
#include "app/core/UIUpdate.h"

#include "app/core/MainPendingFlags.h"
#include "platform/ServiceSlotDefinition.h"

namespace {

UIUpdateRunner noRefresh;

} // namespace

QM_OPTIONAL_SLOT(UIUpdateRunner, UIUpdateRunnerSlot, "interface refresh", noRefresh)

TMainPendingFlags &MainPendingFlags()
{
    // Built on the first call, so a caller running during static initialisation still gets a
    // constructed object.
    static TMainPendingFlags flags;
    return flags;
}

TProgramRunFlags &ProgramRunFlags()
{
    static TProgramRunFlags flags;
    return flags;
}

void RequestUIUpdate()
{
    MainPendingFlags().UIUpdatePending = true;
}

void UpdateUINow()
{
    UIUpdateRunnerSlot().Get().UpdateUI();
}

void FlushUIUpdate()
{
    if (MainPendingFlags().UIUpdatePending)
        UpdateUINow();
}
