#pragma once
// The list of the Overused Words window's Frequencies page, made from a document's
// word-frequency table: numerals and phrases left out unless asked for, related words
// grouped into one item, sorted by count or alphabetically, unwanted items on top.
#include "document/TTextPos.h"
#include "document/words/WordFrequencyTable.h"
#include "foundation/languages/TOverusedWordsLangData.h"

#include <cstdint>
#include <vector>

// Option bits of section "OverusedWords" that the list reads.
constexpr int32_t kOverusedSortAlphabetically = 0x04;
constexpr int32_t kOverusedUnwantedFirst = 0x08;
constexpr int32_t kOverusedGroupInflected = 0x10;
constexpr int32_t kOverusedReportNumerals = 0x20;
constexpr int32_t kOverusedReportPhrases = 0x40;
// A group's text names at most this many members.
constexpr size_t kMaxFrequencyGroupMembers = 256;

struct TFrequencyItem
{
    WideString Text;                          // a group's members joined with " / "
    std::vector<WideString> Members;          // the texts of the table entries it holds
    std::vector<TWordOccurrence> Occurrences; // in document order
    bool Unwanted = false;
};

// data: the word lists of the document's language, nullptr when it has none (nothing is
// grouped but equal words).
std::vector<TFrequencyItem> BuildFrequencyList(const TWordFrequencyTable &table, int32_t flags,
                                               const TOverusedWords_LangData *data);

// "+" and the minus button: the texts join or leave the language's unwanted words.
void ChangeUnwantedWords(TOverusedWords_LangData &data, const std::vector<WideString> &texts,
                         bool unwanted);
// Marks the table's entries of the texts as unwanted or not. A phrase seen once is kept
// only while unwanted, so one that no longer is leaves the table.
void MarkUnwantedEntries(TWordFrequencyTable &table, const std::vector<WideString> &texts,
                         bool unwanted);

// One line per item, the text, a tab and the count, lines ended by CR LF.
WideString FrequencyListText(const std::vector<TFrequencyItem> &items);

// The item's first occurrence starting at or after the position (forward) or its last one
// starting before it, wrapping round to the first or last one.
const TWordOccurrence &NearestOccurrence(const TFrequencyItem &item, const TTextPos &from,
                                         bool forward);
