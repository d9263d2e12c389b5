#include "app/commands/file/DocumentFileCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/TDoc.h"
#include "files/BackupCopies.h"
#include "files/DocumentBackups.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "files/LoadStateFlags.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/MessageBox.h"
#include "foundation/Shell.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>

bool SaveToBackups(TDoc &doc)
{
    const uint32_t flags = bcIgnoreMinAge | bcEvenWhenOff;
    if (!doc.IsModifiedOrUntitled() && FileExists(doc.Path())) {
        const TBackupSettings &settings = GetFileCommandHost().Settings().Backup;
        // Without a backup folder there is no place the backup could go.
        return !settings.Folder.empty() && MakeBackupCopy(&doc, {}, flags, settings);
    }
    // The document's own file, when it has one, stays as it is: the backup is of the text
    // as it is now.
    return BackUpUnsavedContent(doc, flags);
}

void ViewBackups()
{
    const WideString folder = GetFileCommandHost().Settings().Backup.Folder;
    if (ForceFolders(ExcludeTrailingBackslash(folder)))
        ShellOpen(folder);
}

bool DocumentFileCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdViewBackups, kCmdSaveToBackups});
}

bool ExecuteDocumentFileCommand(TCommandId id)
{
    switch (id) {
    case kCmdViewBackups:
        ViewBackups();
        return true;
    case kCmdSaveToBackups:
        if (TDoc *doc = GetCommandTargetDoc())
            SaveToBackups(*doc);
        return true;
    default:
        return false;
    }
}
