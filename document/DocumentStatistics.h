#pragma once
// Counting a document or its selection: pages and lines as laid out, words and sentences
// by the word and sentence units, characters, paragraphs, tables, notes and pictures. The
// same counting gives the word and character counts of the NUMWORDS and NUMCHARS fields.
#include <cstdint>

class TDoc;
class TCompoundFragment;

// State flags that narrow the counting.
constexpr uint8_t sfCountWordsOnly = 124;        // words and characters only, no pagination
constexpr uint8_t sfCountWithoutStructure = 125; // no paragraphs, lines, tables or sentences

struct TDocStatistics
{
    int32_t Pages = 0;
    int32_t Words = 0;
    int32_t Sentences = 0;
    int32_t CharsWithoutSpaces = 0;
    int32_t CharsWithSpaces = 0;
    int32_t Paragraphs = 0;
    int32_t Lines = 0;
    int32_t Footnotes = 0;
    int32_t Endnotes = 0;
    int32_t Pictures = 0;
    int32_t Tables = 0;
    int32_t FileSize = 0; // the file's size, filled in by the caller that knows it
    int32_t Format = 0;   // TDocFormat
};
static_assert(sizeof(TDocStatistics) == 13 * 4);

// The selection's ranges when text is selected, else the whole main text.
void ComputeStatistics(TDoc &doc, bool showProgress, TDocStatistics &out);
// The fragment's ranges.
void ComputeFragmentStatistics(TDoc &doc, const TCompoundFragment &fragment, bool showProgress,
                               TDocStatistics &out);
