#pragma once
// Deleting a whole section with its text as one undoable step named "delete text" (the
// Sections page's Delete section).
#include "foundation/HandleTable.h"

class TDoc;

// A section other than the last goes with its break; the last one leaves the section
// before it last, with that section's properties, and an empty paragraph where its text
// was. A document's only section stays.
void DeleteSection(TDoc &doc, ObjectHandle section);
