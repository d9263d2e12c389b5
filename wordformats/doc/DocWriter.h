#pragma once
// The DOC writer: the saved range as a Word 97-2003 binary document in a compound file,
// written to a temporary file beside the target and renamed over it once complete.
#include "files/TSaveContext.h"

#include <cstdint>

// kSaveSucceeded, or kSaveFailed when the file could not be made (the failure was
// reported to the save; an old file of that name is left as it was).
uint8_t WriteDocFile(TSaveContext &context);
