#pragma once
// Putting a list of the gallery's on the selection, as the list commands and the toolbar's
// list drop-downs do.
#include "foundation/HandleTable.h"

class TAutoList;
class TDoc;

// A list of the document defined like definition for the selection: one its paragraphs
// can join, else a new copy.
ObjectHandle ListForSelection(TDoc &doc, const TAutoList &definition);

// A gallery entry chosen from a toolbar's list drop-down: the selection takes a list of
// its form; kNoHandle takes the list formatting away.
void ApplyGalleryListEntry(TDoc &doc, ObjectHandle entry);
