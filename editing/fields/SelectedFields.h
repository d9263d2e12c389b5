#pragma once
// The code fields a command on fields acts on: those of the selection, else the one at the
// caret.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TDoc;

// The code fields of the type (kAnyFieldType: any) sharing a stretch with the selection;
// without a selection the innermost one at the caret, where the caret just after a field
// still stands at it.
std::vector<ObjectHandle> SelectedFieldsOfType(TDoc &doc, uint8_t type);
