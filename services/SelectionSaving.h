#pragma once
// Save Selection As: the selection written as a document of its own, by the command's
// dialog or for the clip library. The file is written whole or not at all, so a failed
// write leaves an existing file as it was.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

void FileSaveSelectionAs(TDoc &doc);
// False when the encoding choice was cancelled or the file could not be written.
bool SaveSelectionToFile(TDoc &doc, const WideString &fileName, int32_t format);
