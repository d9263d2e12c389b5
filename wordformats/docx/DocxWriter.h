#pragma once
// The DOCX writer: the saved range as an Office Open XML package.
#include "files/TSaveContext.h"

#include <cstdint>

// kSaveSucceeded, or kSaveFailed when the package could not be made (the failure was
// reported to the save).
uint8_t WriteDocxFile(TSaveContext &context);
