#pragma once
// The forms of a word without a morphological dictionary: candidate stems of English
// and French words, got by stripping prefixes and endings and undoing English spelling
// rules (stopped: stop; happiness: happy; wolves: wolf).
#include "foundation/languages/TOverusedWordsLangData.h"

#include <cstdint>

// Stems shorter than this are never offered.
constexpr size_t kMinWordFormLength = 4;

// Adds the word in lower case and its candidate stems, each with value. Only English and
// French have rules; other languages add the word alone. Candidates this call adds that
// are shorter than kMinWordFormLength or that the data's inflected-form tables know are
// left out. forCompletion: word completion groups its candidates, and prefixes are not
// stripped then.
void GenerateWordForms(const WideString &word, int32_t language, int32_t value, TWordIndex &output,
                       const TOverusedWords_LangData *data = nullptr, bool forCompletion = false);
