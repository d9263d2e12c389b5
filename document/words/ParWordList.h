#pragma once
// A paragraph's cached word list: its words and phrases (runs of up to 32 words within a
// sentence) with where they stand, for the word-frequency count. Built sentence by
// sentence; kept while the paragraph is unchanged (TPar flag kParWordListBuilt).
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

struct TWordEntry
{
    int32_t Stamp = 0;
    int32_t Start = 0; // character offsets in the paragraph
    int32_t End = 0;
    uint8_t Number = 0;   // an integer or a number with an ordinal ending
    uint8_t Compound = 0; // a phrase of several words
    int32_t Part = 0;     // the sentence it belongs to
};

struct TParWordList
{
    // Parallel, sorted by part, then start offset.
    std::vector<WideString> Words;
    std::vector<TWordEntry> Entries;
    // Indexes into Words, sorted by the word.
    std::vector<int32_t> Sorted;
};

// Phrases are at most this many words long.
constexpr int32_t kMaxPhraseWords = 32;
// The language of text that is not proofed.
constexpr int32_t kNoProofingLanguage = 1024;

// Builds the word list of paragraph par unless it is current; every entry takes stamp.
const TParWordList &BuildWordList(TDoc &doc, int32_t par, int32_t stamp);
