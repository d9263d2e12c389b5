#pragma once
// Selecting the text of one style from the Styles page: every paragraph of the main text
// and the notes (or of the header or footer being edited) that carries the style, table
// row ends aside.
#include <cstdint>

class TDoc;

// The number of such paragraphs; unless only counting, they become the selection with the
// caret at the end of the last one, shown in the window.
int32_t SelectTextWithPanelStyle(TDoc &doc, int32_t style, bool countOnly);
