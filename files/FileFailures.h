#pragma once
// What went wrong with a document file, as a value the code that shows messages takes:
// the catalogue text and its arguments. Reading names why a document cannot be opened;
// writing names the file and the cause the system gave (no permission, a missing folder,
// a full disk), so that the user knows what to change before saving again.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>

// A file could not be created (kTextCannotCreateFile), written
// (kTextErrorWritingFile) or moved (kTextErrorMovingFile): that message with
// the cause of the system error.
UserMessage FileWriteFailure(int32_t textId, const WideString &fileName, int systemError);

// The message filled with its arguments.
AnsiString FailureText(const UserMessage &failure);
