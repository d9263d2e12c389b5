#pragma once
// The check that text insertion, deletion and the table conversions run after an edit: a
// drop cap that no longer fits its paragraph is removed, its letters staying as text.
#include <cstdint>

class TDoc;

// Removes the drop caps touching paragraph par that are not valid.
void CheckDropCap(TDoc &doc, int32_t par);
