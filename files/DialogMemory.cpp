/*
 * Gives dialogs their remembered record through a service slot.
 */
#include "files/DialogMemory.h"

#include "platform/ServiceSlotDefinition.h"

namespace {

DialogMemoryKeeper forgetful;

} // namespace

DialogMemory &DialogMemoryKeeper::Memory()
{
    // References handed out earlier see this reset too.
    forgotten_ = {};
    return forgotten_;
}

QM_OPTIONAL_SLOT(DialogMemoryKeeper, DialogMemorySlot, "dialog memory", forgetful)

DialogMemory &RememberedDialogs()
{
    return DialogMemorySlot().Get().Memory();
}
