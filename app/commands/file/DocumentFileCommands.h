#pragma once
// File commands that act on a document's file as a whole: put a copy into the backups (235)
// and show the backup folder (122).
#include "app/core/CommandIds.h"

#include <vector>

class TDoc;

// An unchanged document's file is copied into the backups; a changed or new one is saved
// to a temporary file that is moved there. False when the backup could not be made.
bool SaveToBackups(TDoc &doc);

// Creates the backup folder when it is missing and shows it in the file manager.
void ViewBackups();

bool DocumentFileCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteDocumentFileCommand(TCommandId id);
