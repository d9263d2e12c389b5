#pragma once
// The fields Modify Properties of the field menu opens the Field dialog on.
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

// The code fields the Field dialog can edit: those in the selection, else the innermost
// one at the caret; only those of the first one's type, in text order.
std::vector<ObjectHandle> FieldsToModify(TDoc &doc);
