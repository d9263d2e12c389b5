#pragma once
// Save Selection As: the selection written as a document of its own, by the command's
// dialog or for the clip library. The file is written whole or not at all, so a failed
// write leaves an existing file as it was.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

void FileSaveSelectionAs(TDoc &doc);
// Add to Clip Library for text and tables: the save dialog starts in the folder of the last
// text clip ("Tables" for a table selection) and takes only names inside the library. The
// clip written becomes the current clip.
void AddSelectionAsTextClip(TDoc &doc);
// False when the encoding choice was cancelled or the file could not be written.
bool SaveSelectionToFile(TDoc &doc, const WideString &fileName, int32_t format);
