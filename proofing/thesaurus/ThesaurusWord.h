#pragma once
// The word the thesaurus command looks up and the replacement it puts back: apostrophe-like
// characters are looked up as "'", and the replacement takes the word's case and its
// first apostrophe.
#include "platform/StringTypes.h"

#include <string_view>

struct ThesaurusWord
{
    WideString Lookup;
    // The leftmost apostrophe-like character replaced, 0 when none was.
    char16_t Apostrophe = 0;
};

ThesaurusWord PrepareThesaurusWord(std::u16string_view word);
// A word in capitals gives a replacement in capitals, a capitalised word a capitalised
// replacement (when the replacement is in lower case).
WideString MatchThesaurusReplacement(const ThesaurusWord &word, std::u16string_view original,
                                     WideString replacement);
