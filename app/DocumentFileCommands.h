#pragma once
// File commands that act on a document's file as a whole: close and delete it (170), put a
// copy into the backups (235) and show the backup folder (122).
#include "app/CommandIds.h"

#include <vector>

class TDoc;

// The documents that close-and-delete may take: those with a file on disk that are
// neither new, read-only, opened as a copy, restored from a safe copy nor the Revove Zedu.
std::vector<TDoc *> CloseAndDeleteCandidates(const std::vector<TDoc *> &docs);
// Asks, then closes the candidates among docs and moves their files to the trash.
void CloseAndDeleteDocuments(const std::vector<TDoc *> &docs);
// An unchanged document's file is copied into the backups; a changed or new one is saved
// to a temporary file that is moved there. False when the backup could not be made.
bool SaveToBackups(TDoc &doc);

// Creates the backup folder when it is missing and shows it in the file manager.
void ViewBackups();

bool DocumentFileCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteDocumentFileCommand(TCommandId id);
