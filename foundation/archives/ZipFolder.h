#pragma once
// Packs a folder tree into a new archive, which is how the DOCX and ePub writers finish
// after laying their parts out in a temporary folder. Reads the hand-offs of ZipHandOffs.h.
#include "platform/Status.h"
#include "platform/StringTypes.h"

// Entries are the sorted paths relative to the folder, "/" between folders; a mimetype
// content set in the hand-offs comes first, stored. The first failure fails the archive,
// and the archive's path keeps what it had.
Status ZipFolder(const WideString &folder, const WideString &archive);
