#pragma once
// The per-paragraph search behind the marks on the other occurrences of the selected
// text: one paragraph per idle step, the selected text matched literally.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

struct TSelectionMatchOptions
{
    bool Exact = false;                     // edit option 0x20000: instances matched exactly
    bool ApostrophesArePunctuation = false; // the setting the word classes return to
};

// Appends each occurrence of text in paragraph par that stands as whole words (where the
// text begins or ends with a word character) to matches.
void MarkSelectionMatches(TDoc &doc, int32_t par, const WideString &text,
                          const TSelectionMatchOptions &options, TCompoundFragment &matches);
