#pragma once
// The stories read from inside the body: footnotes and endnotes, headers and footers,
// and text boxes. Each is read into a paragraph list of its own; notes, headers and
// footers go to the load's story lists, a text box's paragraphs into the text around it.
#include "wordformats/docx/DocxBody.h"

// noteClass: kFootnoteClass or kEndnoteClass.
void DocxReadNote(const TXML *reference, uint8_t noteClass, TDocxReadState &state);
// slot: a THeaderFooterSlot of the document's last section.
void DocxReadHeaderFooter(int slot, std::u16string_view id, TDocxReadState &state);
void DocxReadTextBox(TXML *content, TDocxContentState &outer, TDocxReadState &state);
// The text box of the VML shape of a "w:pict" or "w:object", when the shape has one.
void DocxReadVmlTextBox(TXML *pict, TDocxContentState &outer, TDocxReadState &state);
