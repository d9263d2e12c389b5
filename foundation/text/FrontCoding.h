#pragma once
// Front-coded line lists keep the built-in word lists small: a character with the code
// 14 to 31 at the start of a column or item stands for the first (code - 13) characters
// of the same column or item before it, taken after that one was itself expanded.
#include "platform/StringTypes.h"

#include <vector>

// Lines of two columns split at their first tab; each column is coded against the same
// column of the line before. Lists of fewer than two lines are left alone.
void ExpandFrontCoded(std::vector<AnsiString> &lines);
void ExpandFrontCoded(std::vector<WideString> &lines);

// Lines of comma-separated items; each item is coded against the item before it, the
// last item of the line before for the first item of a line.
void ExpandFrontCodedItems(std::vector<WideString> &lines);

// Lines of one column each (a tab is part of the text).
void ExpandFrontCodedLines(std::vector<AnsiString> &lines);
// The text coded against the text before it: a shared start of minPrefix to 18 characters
// becomes one character of code 13 + its length.
AnsiString FrontCode(const AnsiString &text, const AnsiString &previous, size_t minPrefix);
