#pragma once
// Every command the built-in menus hold, their submenus' included; the menus must be
// registered.
#include "app/core/CommandIds.h"
#include "app/shell/menus/MenuStreams.h"
#include "foundation/MenuDescription.h"

#include <set>
#include <string>
#include <vector>

inline void CollectMenuCommands(const std::vector<TMenuItemData> &items, std::set<TCommandId> &ids)
{
    for (const TMenuItemData &item : items) {
        if (item.commandId != 0)
            ids.insert(item.commandId);
        CollectMenuCommands(item.items, ids);
    }
}

inline std::set<TCommandId> BuiltInMenuCommands()
{
    std::set<TCommandId> ids;
    for (const std::string &name : BuiltInMenuNames())
        CollectMenuCommands(LoadMenuItems(name), ids);
    return ids;
}
