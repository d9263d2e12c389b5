#pragma once
// What went wrong with a document file, as a value the code that shows messages takes:
// the catalogue text and its arguments. Reading names why a document cannot be opened;
// writing names the file and the cause the system gave (no permission, a missing folder,
// a full disk), so that the user knows what to change before saving again.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>

// Catalogue texts, each formatted as its comment shows.
constexpr int32_t kTextCannotOpenFile = 206;   // file
constexpr int32_t kTextCannotReadFormat = 215; // document, format name
constexpr int32_t kTextEmptyFile = 216;        // document
constexpr int32_t kTextDamagedFile = 217;      // document
constexpr int32_t kTextCannotSaveFormat = 218; // format name
constexpr int32_t kTextErrorReadingFile = 227; // file
constexpr int32_t kTextErrorMovingFile = 213;  // file
// The causes of a failed write; each follows the message that names the file.
constexpr int32_t kTextNoWritePermission = 219; // message
constexpr int32_t kTextNoSuchFolder = 220;      // message, folder
constexpr int32_t kTextDiskFull = 221;          // message
constexpr int32_t kTextReadOnlyDisk = 225;      // message
constexpr int32_t kTextSystemReported = 222;    // message, the system's own words

// A file could not be created (platform::kTextCannotCreateFile), written
// (platform::kTextErrorWritingFile) or moved (kTextErrorMovingFile): that message with
// the cause of the system error.
UserMessage FileWriteFailure(int32_t textId, const WideString &fileName, int systemError);

// The message filled with its arguments.
AnsiString FailureText(const UserMessage &failure);
