#include "docwindow/ClipNameCompletionHook.h"

namespace {

ClipNameCompletionHook nullCompletion;
auto slot = ServiceSlot<ClipNameCompletionHook>::Optional("ClipNameCompletion", nullCompletion);

} // namespace

ServiceSlot<ClipNameCompletionHook> &ClipNameCompletionSlot()
{
    return slot;
}

ClipNameCompletionHook &GetClipNameCompletion()
{
    return slot.Get();
}
