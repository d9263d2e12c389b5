#pragma once
// Moving a loaded document into this one: a paste, an inserted file and the Revove Zedu
// all load their content into a temporary document first. The temporary document's
// styles, lists, sections, table rows, shapes, fields and notes come over; its main text
// is handed back as fragment text for the caller to insert.
#include <cstdint>

class TDoc;
class TMemory;

// Whether the source brings page settings of its own (a document does; pictures and web
// content do not).
enum class TSourcePageSettings
{
    Keep,
    Take,
};

// source: the temporary document, whose objects are taken over; lastPar: the index of its
// last main-text paragraph to take; text receives the fragment text. The last paragraph
// joins the paragraph it goes into, unless it is a complete one with text (it ends with
// its mark, a row end or a section break). Returns the paragraph ends of the text; -1 when
// the source is empty (nothing happens). With Take, when this document's main text is one
// empty paragraph or selected whole (and no header or footer is edited in place), it
// takes the source's last section format, page setup, headers and footers and note
// settings. Runs inside an open operation.
int32_t InsertDocument(TDoc &doc, TDoc &source, int32_t lastPar, TMemory &text,
                       TSourcePageSettings pageSettings);
// The source has no main text but a paragraph mark, and is no copy of shapes: inserting
// it changes nothing.
bool HoldsNothing(const TDoc &source);
