#pragma once
// The question before a word with capitals goes into a user dictionary: may it be
// written all in lower case, does it always start with a capital, or is it always in
// capitals. The dictionary then holds the form that allows exactly those patterns.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

enum TWordCapitalization : int32_t
{
    wcLowerCase = 1,
    wcCapitalized = 2,
    wcUpperCase = 3
};

struct WordCapitalizationQuestion
{
    // False: the word goes in as it is (one character, all lower case, or a part in mixed
    // case), nobody is asked.
    bool Ask = false;
    TWordCapitalization Preselected = wcCapitalized;
    WideString Lower;
    WideString Capitalized; // every part after a hyphen (and apostrophe) capitalised
    WideString Upper;

    // The patterns the labels under the options show.
    std::vector<WideString> Patterns(TWordCapitalization option) const;
    WideString Form(TWordCapitalization option) const;
};

WordCapitalizationQuestion PrepareWordCapitalization(const WideString &word, int32_t language);
