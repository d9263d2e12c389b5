/*
 * Answers lookups from three embedded number tables, which are parsed together on first use and
 * stay unchanged afterwards. A command is first replaced by its alias, if it has one, and then
 * searched for in the tile list, where its position is the tile number. The reverse lookup indexes
 * the same list directly.
 */
#include "app/shell/toolbars/ToolbarImageTables.h"

#include "app/shell/toolbars/NumberTables.h"
#include "embedded/SplitButtons.h"
#include "embedded/ToolbarImageAliases.h"
#include "embedded/ToolbarImageCommands.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct ImageTables
{
    std::vector<int32_t> commands; // by tile
    std::unordered_map<TCommandId, TCommandId> aliases;
    std::vector<int32_t> splitButtons;
};

const ImageTables &Tables()
{
    static const ImageTables tables = [] {
        ImageTables t;
        t.commands = ParseTableNumbers(embedded::ToolbarImageCommands());
        const std::vector<int32_t> pairs = ParseTableNumbers(embedded::ToolbarImageAliases());
        // Each pair is a command and the command whose tile it borrows. An odd number left at the
        // end is ignored, and emplace keeps the first of two pairs for the same command.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            t.aliases.emplace(pairs[i], pairs[i + 1]);
        t.splitButtons = ParseTableNumbers(embedded::SplitButtons());
        return t;
    }();
    return tables;
}

} // namespace

int32_t GetCommandImageIndex(TCommandId id)
{
    const ImageTables &tables = Tables();
    // Aliases are followed for one step: the target is not looked up as an alias again.
    if (const auto alias = tables.aliases.find(id); alias != tables.aliases.end())
        id = alias->second;
    const auto tile = std::find(tables.commands.begin(), tables.commands.end(), id);
    // Command 0 has no tile, even where the list itself contains a 0.
    if (id == 0 || tile == tables.commands.end())
        return -1;
    return static_cast<int32_t>(tile - tables.commands.begin());
}

int32_t ToolbarImageCount()
{
    return static_cast<int32_t>(Tables().commands.size());
}

TCommandId ToolbarImageCommand(int32_t tile)
{
    const std::vector<int32_t> &commands = Tables().commands;
    return tile > 0 && tile < ToolbarImageCount() ? commands[static_cast<size_t>(tile)] : 0;
}

bool IsSplitButtonCommand(TCommandId id)
{
    const std::vector<int32_t> &split = Tables().splitButtons;
    return std::find(split.begin(), split.end(), id) != split.end();
}
