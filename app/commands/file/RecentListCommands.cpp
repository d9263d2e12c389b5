/*
 * Maps command ids to lists of the options holder through one table, which both the carried test
 * and the execution read. The clipboard history has no row and is handled ahead of the table.
 */
#include "app/commands/file/RecentListCommands.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipboardManager.h"

namespace {

// One row holds the two commands of a list and a pointer to the TOptionsHolder member they work
// on, so a further list needs a row and no change to the loops.
struct RecentListCommand
{
    TCommandId removeObsolete;
    TCommandId removeAll;
    TFileList TOptionsHolder::*list;
};

constexpr RecentListCommand kCommands[] = {
    {kCmdRemoveObsoleteRecentDocuments, kCmdRemoveAllRecentDocuments, &TOptionsHolder::RecentDocs},
    {kCmdRemoveObsoleteInsertedFiles, kCmdRemoveAllInsertedFiles, &TOptionsHolder::InsertDocs},
    {kCmdRemoveObsoleteInsertedPictures, kCmdRemoveAllInsertedPictures,
     &TOptionsHolder::InsertPics},
    {kCmdRemoveObsoleteRecentFolders, kCmdRemoveAllRecentFolders, &TOptionsHolder::DocPaths},
};

} // namespace

bool RecentListCommandCarried(TCommandId id)
{
    if (id == kCmdEmptyClipboardHistory)
        return true;
    for (const RecentListCommand &command : kCommands)
        if (id == command.removeObsolete || id == command.removeAll)
            return true;
    return false;
}

bool ExecuteRecentListCommand(TCommandId id)
{
    if (id == kCmdEmptyClipboardHistory) {
        GetClipboardManager().TrimHistory(0);
        RequestUIUpdate();
        return true;
    }
    for (const RecentListCommand &command : kCommands) {
        if (id != command.removeObsolete && id != command.removeAll)
            continue;
        TFileList &list = GetOptionsHolder().*command.list;
        const bool changed = id == command.removeAll ? list.Trim(0, false) : list.RemoveMissing();
        // Recent documents also set a run state flag; it is added with |= so that flags already
        // set stay.
        if (changed && command.list == &TOptionsHolder::RecentDocs)
            GetCommandManager().RunState() |= kRunRebuildRecent;
        if (changed)
            RequestUIUpdate();
        return true;
    }
    return false;
}
