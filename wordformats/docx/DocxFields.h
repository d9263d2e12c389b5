#pragma once
// Fields, bookmarks, hyperlinks, page numbers and symbols of the body: simple fields made
// at once, complex fields made from the instruction collected between their begin and
// their separate (or end).
#include "wordformats/docx/DocxBody.h"

void DocxReadBookmarkStart(const TXML *element, TDocxReadState &state);
void DocxReadBookmarkEnd(const TXML *element, TDocxReadState &state);
void DocxReadSimpleField(TXML *element, TDocxContentState &content, TDocxReadState &state);
void DocxReadHyperlink(TXML *element, TDocxContentState &content, TDocxReadState &state);
void DocxReadFieldChar(const TXML *element, TDocxReadState &state);
void DocxReadInstrText(const TXML *element, TDocxReadState &state);
void DocxReadPageNumber(TDocxReadState &state);
// The symbol's character in its font, then the emitted font again.
void DocxReadSymbol(const TXML *element, const TCharAttrs &emitted, TDocxReadState &state);
// The pending note reference, if any, ends after its mark.
void DocxClosePendingNote(TDocxReadState &state);
// A field begun where the paragraph being read stands now.
TDocxFieldStart DocxFieldStartHere(ObjectHandle field, const TDocxReadState &state);
// A space when nothing was read since the field began, then its end code.
void DocxEndFieldWithResult(const TDocxFieldStart &start, TDocxReadState &state);
