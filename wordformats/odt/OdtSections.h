#pragma once
// Sections of an ODT document: those master pages start, with their page layout, columns
// and headers and footers, and those text:section elements make.
#include "wordformats/odt/TOdtReadState.h"

// The pending master page starts a new-page section before the paragraph being read (the
// first paragraph only takes its settings), and the section takes the master page.
void OdtStartMasterPageSection(TOdtReadState &state);
// Master pages start sections in the main text only, and not while content is read for
// insertion into a note or a header or footer.
bool OdtReadsPagesOfMainText(const TOdtReadState &state);
void OdtSetPendingMasterPage(const WideString &name, TOdtReadState &state);
// Starts the pending master page's section at the paragraph being read; the document's
// first paragraph takes "Standard" when none is pending.
void OdtStartPendingMasterPage(TOdtReadState &state);
// text:section: its text becomes a section of its own between continuous breaks.
void OdtReadSection(TXML *element, TOdtReadState &state);
// The columns of style:columns under the properties element.
void OdtReadColumns(TXML *properties, TSection &section);
