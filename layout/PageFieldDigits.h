#pragma once
// Page fields (PAGE, NUMPAGES, ...) rewrite their results for every page a header or footer
// is laid out on, mostly with as many digits as before. When the new digits are as wide as
// the old ones in the result's font, the paragraph's lines stay exactly as they were: the
// digits are exchanged in place and only the screen widths are derived again, so the
// header or footer is not broken into lines once more for each page.
#include "document/TTextPos.h"

#include <string_view>

class TDoc;

// False, leaving the text alone, unless result is a run of digits on laid-out lines (no
// code inside, no kerning) and digits are as many digits of the same widths.
bool ExchangeDigitsKeepingLines(TDoc &doc, const TTextRange &result, std::u16string_view digits);
