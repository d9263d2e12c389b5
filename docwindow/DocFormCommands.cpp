/*
 * Owns the slot that gives document windows access to the command system.
 */
#include "docwindow/DocFormCommands.h"

#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<DocFormCommands> slot =
    ServiceSlot<DocFormCommands>::Required("document window commands");

} // namespace

ServiceSlot<DocFormCommands> &DocFormCommandsSlot()
{
    return slot;
}
QM_LIST_SLOT(DocFormCommandsSlot)

DocFormCommands &GetDocFormCommands()
{
    return slot.Get();
}

void RunDocFormCommand(int32_t id)
{
    // A required slot is given no fallback object, so without an installed one the command is
    // dropped here.
    if (slot.Installed())
        slot.Get().ExecuteCommand(id);
}
