/*
 * Holds the slot for command pictures, made on first use with a null object inside.
 */
#include "forms/CommandPictures.h"

#include "platform/ServiceSlotListing.h"

ServiceSlot<CommandPictures> &CommandPicturesSlot()
{
    static CommandPictures none;
    static ServiceSlot<CommandPictures> slot =
        ServiceSlot<CommandPictures>::Optional("CommandPictures", none);
    return slot;
}
QM_LIST_SLOT(CommandPicturesSlot)
