#pragma once
// Styles and numbering of the DOCX writer: style ids, the styles' effective formats that
// the body writes against, the numbering part and the styles part.
#include "wordformats/docx/TDocxWriterState.h"

// The used lists, the note reference styles the save needs, the style ids and the styles
// that use list levels.
void DocxPrepareStyles(TDocxWriterState &state);
// Nothing when no list is used.
void DocxWriteNumbering(TDocxWriterState &state);
void DocxWriteStyles(TDocxWriterState &state);
// The number of styles the writer knows: the document's and the note reference styles.
int32_t DocxStyleCount(const TDocxWriterState &state);
// A style's effective formats; those a reader assumes without styles for a style the
// document does not have.
const TCharAttrs &DocxStyleChars(const TDocxWriterState &state, int32_t style);
const TParAttrs &DocxStylePar(const TDocxWriterState &state, int32_t style);
