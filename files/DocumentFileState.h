#pragma once
// What the file commands keep for an open document beside its model: the safe copy, the
// revision number, the size at opening and the time of the last backup. Kept apart from
// TDoc so that the document layer stays free of file handling; the state of a document
// lives until ForgetDocumentFileState.
#include "platform/FileOwnerLock.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

struct DocumentFileState
{
    WideString SafeCopyName; // empty while the document has no safe copy
    // Held while the copy exists: other runs see by it that the copy is not theirs to restore.
    platform::FileOwnerLock SafeCopyLock;
    int32_t Revision = 0; // the document property "revision number"
    int64_t SizeAtOpening = 0;
    double LastBackupTime = 0; // days since 30 December 1899, local time
    // A password for the encrypted format was given; it is kept enciphered under a key
    // of this run (EncryptionPasswords.h).
    bool HasPassword = false;
    AnsiString ProtectedPassword;
};

DocumentFileState &FileStateOf(const TDoc &doc);
// When the document is freed; its safe copy goes with it.
void ForgetDocumentFileState(const TDoc &doc);
