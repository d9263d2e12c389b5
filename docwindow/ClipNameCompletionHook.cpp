/*
 * Holds the slot through which clip name completion is reached.
 */
#include "docwindow/ClipNameCompletionHook.h"

#include "platform/ServiceSlotListing.h"

namespace {

// Defined before the slot that takes it, since globals of one file are initialised in order.
ClipNameCompletionHook nullCompletion;
auto slot = ServiceSlot<ClipNameCompletionHook>::Optional("ClipNameCompletion", nullCompletion);

} // namespace

ServiceSlot<ClipNameCompletionHook> &ClipNameCompletionSlot()
{
    return slot;
}
QM_LIST_SLOT(ClipNameCompletionSlot)

ClipNameCompletionHook &GetClipNameCompletion()
{
    return slot.Get();
}
