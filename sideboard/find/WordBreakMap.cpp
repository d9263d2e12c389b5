/*
 * Asks the paragraph about each character once and keeps the answers, with character code 0
 * counted as a separator.
 */
#include "sideboard/find/WordBreakMap.h"

#include "document/TPar.h"
#include "sideboard/find/PatternMatcher.h"

void WordBreakMap::Build(TPar &par)
{
    const int32_t length = par.Length();
    separates_.assign(size_t(length), 0);
    for (int32_t offset = 0; offset < length; ++offset) {
        const char16_t ch = SearchCharIn(par, offset);
        separates_[size_t(offset)] = ch == 0 || par.IsWordBreakAt(ch, offset);
    }
    // Set last, once the answers belong to this paragraph.
    par_ = &par;
}
