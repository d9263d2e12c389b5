#pragma once
// Moving a loaded document into this one: a paste, an inserted file and the Revove Zedu
// all load their content into a temporary document first. The temporary document's
// styles, lists, sections, table rows, shapes, fields and notes come over; its main text
// is handed back as fragment text for the caller to insert.
#include <cstdint>

class TDoc;
class TMemory;

// source: the temporary document, whose objects are taken over; lastPar: the index of its
// last main-text paragraph to take; text receives the fragment text. The last paragraph
// joins the paragraph it goes into, unless it is a complete one with text (it ends with
// its mark, a row end or a section break). Returns the paragraph ends of the text; -1 when
// the source is empty (nothing happens). Runs inside an open operation.
int32_t InsertDocument(TDoc &doc, TDoc &source, int32_t lastPar, TMemory &text);

// Whether the document is one empty paragraph.
bool IsEmptyDocument(const TDoc &doc);
