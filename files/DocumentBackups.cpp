/*
 * Backs up a document's current content by saving it to a temporary file, which MakeBackupCopy
 * then moves among the backups. The periodic backup copies the file on disk first and the current
 * content after it.
 */
#include "files/DocumentBackups.h"

#include "document/TDoc.h"
#include "files/BackupCopies.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SaveFormatCheck.h"
#include "files/SaveStateFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"

#include <cstdio>

namespace {

const TBackupSettings &BackupSettings()
{
    return GetFileCommandHost().Settings().Backup;
}

bool IsEmptyRevoveZedu(const TDoc &doc)
{
    return doc.StateFlag(sfRevoveZedu) && doc.ParagraphCount() == 1 &&
           doc.ParagraphAt(0)->Length() <= 1;
}

} // namespace

bool BackUpUnsavedContent(TDoc &doc, uint32_t flags)
{
    const TBackupSettings &settings = BackupSettings();
    // Without a backup folder there is no place the backup could go.
    if (settings.Folder.empty())
        return false;
    const WideString temporary = MakeTempFileNameOfKind(0);
    bool written = false;
    {
        StateFlagScope backup(doc, {sfWritingBackup});
        written = static_cast<bool>(SaveAsFile(doc, temporary, false));
    }
    const bool made = written && MakeBackupCopy(&doc, temporary, flags | bcMoveFile, settings);
    // Clears what is left when the save failed or no move took place; after a move nothing is
    // there.
    std::remove(platform::WideToUtf8(temporary).c_str());
    return made;
}

bool NeedsPeriodicBackup(const TDoc &doc)
{
    // MakeBackupCopy sets the marker to the index, so equality means no change since then.
    return doc.Modified() && doc.History().BackupMarker != doc.History().Index() &&
           !IsEmptyRevoveZedu(doc);
}

bool MakePeriodicBackup(TDoc &doc)
{
    // This copy obeys the minimum age and its result is not looked at; the one below ignores the
    // age.
    if (FileExists(doc.Path()) && IsSavableFormat(doc.Format()))
        MakeBackupCopy(&doc, {}, 0, BackupSettings());
    return BackUpUnsavedContent(doc, bcIgnoreMinAge);
}
