#pragma once
// Save As Template (command 205): a copy of the document in the Templates folder, or a
// plain Save when the document is that template itself.
#include <cstdint>

class TDoc;

// kFileSaved, kFileNotSaved, or kFileNotCreated when the Templates folder cannot be made.
uint8_t FileSaveAsTemplate(TDoc &doc);
