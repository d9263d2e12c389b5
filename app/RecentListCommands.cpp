/*
 * Cleans the recent lists by command, driven by a table that ties two command ids to one list of
 * the options holder. RecentListCommandCarried and ExecuteRecentListCommand walk the same table,
 * so a new row serves both.
 */
#include "app/RecentListCommands.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "foundation/TOptionsHolder.h"

namespace {

constexpr TCommandId kRemoveObsoleteDocuments = 340;
constexpr TCommandId kRemoveAllDocuments = 343;
constexpr TCommandId kRemoveObsoleteInserted = 345;
constexpr TCommandId kRemoveAllInserted = 346;
constexpr TCommandId kRemoveObsoletePictures = 349;
constexpr TCommandId kRemoveAllPictures = 350;
constexpr TCommandId kRemoveObsoleteFolders = 351;
constexpr TCommandId kRemoveAllFolders = 352;

struct RecentListCommand
{
    TCommandId removeObsolete;
    TCommandId removeAll;
    // A pointer to member lets the table be constant; the holder itself is fetched when a command
    // runs.
    TFileList TOptionsHolder::*list;
};

constexpr RecentListCommand kCommands[] = {
    {kRemoveObsoleteDocuments, kRemoveAllDocuments, &TOptionsHolder::RecentDocs},
    {kRemoveObsoleteInserted, kRemoveAllInserted, &TOptionsHolder::InsertDocs},
    {kRemoveObsoletePictures, kRemoveAllPictures, &TOptionsHolder::InsertPics},
    {kRemoveObsoleteFolders, kRemoveAllFolders, &TOptionsHolder::DocPaths},
};

} // namespace

bool RecentListCommandCarried(TCommandId id)
{
    for (const RecentListCommand &command : kCommands)
        if (id == command.removeObsolete || id == command.removeAll)
            return true;
    return false;
}

bool ExecuteRecentListCommand(TCommandId id)
{
    for (const RecentListCommand &command : kCommands) {
        if (id != command.removeObsolete && id != command.removeAll)
            continue;
        TFileList &list = GetOptionsHolder().*command.list;
        // For the pictures, 350 trims the list to length 0, while 349 goes through RemoveMissing
        // instead.
        const bool changed = id == command.removeAll ? list.Trim(0, false) : list.RemoveMissing();
        if (changed && command.list == &TOptionsHolder::RecentDocs)
            GetCommandManager().RunState() |= kRunRebuildRecent;
        if (changed)
            RequestUIUpdate();
        // True even when the list did not change, since the id was handled.
        return true;
    }
    return false;
}
