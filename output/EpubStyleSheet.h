#pragma once
// The style sheet of the ePub's chapters: the slots' base formats, a class for each of their
// paragraph and character formats and for the list items, table cells and horizontal rules.
#include "output/EpubRun.h"

namespace epub_css {

// Paddings are given in em of an 11-point font (22 half points).
constexpr int32_t kPaddingBase = 22;

AnsiString StripSemicolon(AnsiString text);
AnsiString ParFormatToCss(const TParAttrs &attrs, int32_t base);

} // namespace epub_css
