#pragma once
// Backups of a document made outside Save: its content as it is now, written to a temporary
// file that moves into the backups, and the periodic backup of the main window's timer.
#include <cstdint>

class TDoc;

// flags: those of MakeBackupCopy besides bcMoveFile. False when there is no backup folder,
// the document could not be written or the backup not made.
bool BackUpUnsavedContent(TDoc &doc, uint32_t flags);

// Modified, changed since its last backup and, when it is the Revove Zedu, not empty.
bool NeedsPeriodicBackup(const TDoc &doc);
// Its open file first, when it has one in a format that can be saved, then its content as
// it is now. False when the content could not be backed up.
bool MakePeriodicBackup(TDoc &doc);
