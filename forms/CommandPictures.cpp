#include "forms/CommandPictures.h"

ServiceSlot<CommandPictures> &CommandPicturesSlot()
{
    static CommandPictures none;
    static ServiceSlot<CommandPictures> slot =
        ServiceSlot<CommandPictures>::Optional("CommandPictures", none);
    return slot;
}
