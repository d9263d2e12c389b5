#pragma once
// The texts of the header/footer story as undoable edits: a new empty header or footer,
// a copy of one with fields of its own, and the removal of one. Each text is whole
// paragraphs enclosed by its kind-5 field.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

class TDoc;

// An empty paragraph enclosed by a new kind-5 field, added to the story and given the
// style of the slot's kind ("Header" or "Footer"); returns the field.
ObjectHandle InsertEmptyHeaderFooter(TDoc &doc, int slot);
// A copy of the paragraphs of range, the text of the kind-5 field original, under a new
// kind-5 field; the fields inside get copies of their own, bookmarks stay with the
// original. Returns the new field.
ObjectHandle InsertHeaderFooterCopy(TDoc &doc, ObjectHandle original, const TTextRange &range);
// Deletes the paragraphs of range (a header or footer text) with its enclosing field.
void DeleteHeaderFooterText(TDoc &doc, const TTextRange &range);
