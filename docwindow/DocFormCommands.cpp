#include "docwindow/DocFormCommands.h"

namespace {

ServiceSlot<DocFormCommands> slot =
    ServiceSlot<DocFormCommands>::Required("document window commands");

} // namespace

ServiceSlot<DocFormCommands> &DocFormCommandsSlot()
{
    return slot;
}

DocFormCommands &GetDocFormCommands()
{
    return slot.Get();
}

void RunDocFormCommand(int32_t id)
{
    if (slot.Installed())
        slot.Get().ExecuteCommand(id);
}
