#pragma once
// The executor of the file band (100-2999) for the commands the program has so far:
// new documents (from a template too), the open dialog, the read-only switch, showing
// the file in the file manager, save, save as, save all, closing one or all documents, word count,
// exit and tidying the recent lists. Documents are created, opened and closed only through the
// document dispatcher.
#include "app/core/CommandIds.h"

#include <vector>

class TDoc;

// False for an id it does not run.
bool ExecuteFileCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool FileCommandCarried(TCommandId id);

// Closes the document when its window agrees (with askFirst it asks to save changes);
// false when the document stays open.
bool CloseDocumentAfterQuery(TDoc &doc, bool askFirst);
// Closes every open document, last first, once all of them agreed; when one refuses,
// none is closed and the answer is false.
bool CloseAllDocumentsAfterQuery();
// The same for the documents given (the ones selected together on the document bar).
bool CloseDocumentsAfterQuery(const std::vector<TDoc *> &docs);
// Sets or clears the read-only state, as the file's archive bit and the captions show it.
void SetDocumentReadOnly(TDoc &doc, bool readOnly);
// Every open document with unsaved changes or never saved, in order; false when a save
// fails or is cancelled.
bool SaveAllDocuments();
