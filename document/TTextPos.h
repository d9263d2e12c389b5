#pragma once
// Logical places and stretches in a document's text. Page and line are a cache that
// layout fills in; they never take part in comparisons.
#include <cstdint>

struct TTextPos
{
    int32_t Par = 0;    // index in the document's paragraph list
    int32_t Offset = 0; // character offset in the paragraph
    int32_t Page = 0;   // page showing the position, filled by layout
    int32_t Line = 0;   // line in the paragraph, filled by layout
};

// Half-open [Start, End) unless a routine says closed; empty when both ends are equal.
struct TTextRange
{
    TTextPos Start;
    TTextPos End;
};

// A stretch of one paragraph given by its start and length.
struct TTextRun
{
    int32_t Par = 0;
    int32_t Offset = 0;
    int32_t Length = 0;
};

// Constructors write only paragraph and offset of each end unless they say otherwise.
void SetPos(int32_t par, int32_t offset, TTextPos &pos);
void MakeParStartPos(int32_t par, TTextPos &pos);
// Every field of both ends 0, page and line included.
void ClearRange(TTextRange &range);
void MakeRange(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset,
               TTextRange &range);
void MakeParRange(int32_t par, int32_t startOffset, int32_t endOffset, TTextRange &range);
void MakeCaretRange(int32_t par, int32_t offset, TTextRange &range);
void MakeCharRange(int32_t par, int32_t offset, TTextRange &range);
void MakeRangeFromPos(const TTextPos &start, const TTextPos &end, TTextRange &range);
void RangeFromRun(const TTextRun &run, TTextRange &range);

// -1, 0 or 1 by paragraph, then offset.
int ComparePos(const TTextPos &a, const TTextPos &b);
inline bool PosEqual(const TTextPos &a, const TTextPos &b)
{
    return ComparePos(a, b) == 0;
}
bool IsRangeEmpty(const TTextRange &range);
bool RangesEqual(const TTextRange &a, const TTextRange &b);
bool IsPosInRange(const TTextPos &pos, const TTextRange &range);
bool IsPosInRangeClosed(const TTextPos &pos, const TTextRange &range);

// Whether a and b share a non-empty stretch; result (when given) receives the
// intersection even when it is empty, with page and line of both ends 0.
bool IntersectRanges(TTextRange *result, const TTextRange &a, const TTextRange &b);
// The parts covered by exactly one of a and b, in text order; returns 0, 1 or 2.
int RangeSymmetricDifference(TTextRange &out1, TTextRange &out2, const TTextRange &a,
                             const TTextRange &b);
