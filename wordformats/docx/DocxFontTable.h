#pragma once
// The package's font table: the family and pitch it gives each face, which choose the
// stand-in of a face that is not installed.
#include "wordformats/docx/TDocxReadState.h"

// Reads the font table part into state.FacePitchAndFamily.
void DocxReadFontTable(TDocxReadState &state);
// What the font table gives the face (as a LOGFONT's pitch and family); 0 when nothing.
int32_t DocxFacePitchAndFamily(const WideString &face, const TDocxReadState &state);
