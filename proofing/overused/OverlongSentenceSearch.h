#pragma once
// The Overlong Sentences page's search: the next or previous sentence after the one at a
// position that has at least a given number of words, counted as the word count counts.
#include "document/TTextPos.h"

#include <cstdint>
#include <optional>

class TDoc;

// The sentence sizes the page accepts.
constexpr int32_t kMinOverlongSentence = 2;
constexpr int32_t kMaxOverlongSentence = 500;

struct TOverlongSentence
{
    TTextRange Range;
    int32_t Words = 0;
};

// Starts after (forward) or before the sentence at from; nothing when no sentence of the
// main text that way has minWords words.
std::optional<TOverlongSentence> FindOverlongSentence(TDoc &doc, const TTextPos &from, bool forward,
                                                      int32_t minWords);
