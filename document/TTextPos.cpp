/*
 * Builds text positions and ranges, compares them and computes their overlap and difference.
 * Everything rests on ComparePos, which orders by paragraph and then offset, so cached page and
 * line values cannot make two places differ. The Make functions funnel into SetPos and leave page
 * and line as they were, while Span copies whole positions and so carries them along. Ranges are
 * expected with Start not after End; nothing here reorders the ends of an input range.
 */
#include "document/TTextPos.h"

#include <utility>

void SetPos(int32_t par, int32_t offset, TTextPos &pos)
{
    pos.Par = par;
    pos.Offset = offset;
}

void MakeParStartPos(int32_t par, TTextPos &pos)
{
    SetPos(par, 0, pos);
}

void ClearRange(TTextRange &range)
{
    range = TTextRange{};
}

void MakeRange(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset,
               TTextRange &range)
{
    SetPos(startPar, startOffset, range.Start);
    SetPos(endPar, endOffset, range.End);
}

void MakeParRange(int32_t par, int32_t startOffset, int32_t endOffset, TTextRange &range)
{
    MakeRange(par, startOffset, par, endOffset, range);
}

void MakeCaretRange(int32_t par, int32_t offset, TTextRange &range)
{
    MakeRange(par, offset, par, offset, range);
}

// The end is simply offset + 1; the paragraph's length is not consulted.
void MakeCharRange(int32_t par, int32_t offset, TTextRange &range)
{
    MakeRange(par, offset, par, offset + 1, range);
}

void MakeRangeFromPos(const TTextPos &start, const TTextPos &end, TTextRange &range)
{
    MakeRange(start.Par, start.Offset, end.Par, end.Offset, range);
}

void RangeFromRun(const TTextRun &run, TTextRange &range)
{
    MakeParRange(run.Par, run.Offset, run.Offset + run.Length, range);
}

int ComparePos(const TTextPos &a, const TTextPos &b)
{
    if (a.Par != b.Par)
        return a.Par < b.Par ? -1 : 1;
    if (a.Offset != b.Offset)
        return a.Offset < b.Offset ? -1 : 1;
    return 0;
}

bool IsRangeEmpty(const TTextRange &range)
{
    return PosEqual(range.Start, range.End);
}

bool RangesEqual(const TTextRange &a, const TTextRange &b)
{
    return PosEqual(a.Start, b.Start) && PosEqual(a.End, b.End);
}

// The end is excluded, so an empty range contains no position, not even its own start.
bool IsPosInRange(const TTextPos &pos, const TTextRange &range)
{
    return ComparePos(range.Start, pos) <= 0 && ComparePos(pos, range.End) < 0;
}

bool IsPosInRangeClosed(const TTextPos &pos, const TTextRange &range)
{
    return ComparePos(range.Start, pos) <= 0 && ComparePos(pos, range.End) <= 0;
}

// Takes the later start and the earlier end. For disjoint ranges these cross: [2,5) and [8,10)
// give start 8 and end 5, which IsRangeEmpty does not report as empty, so rely on the return
// value.
bool IntersectRanges(TTextRange *result, const TTextRange &a, const TTextRange &b)
{
    const TTextPos &start = ComparePos(a.Start, b.Start) >= 0 ? a.Start : b.Start;
    const TTextPos &end = ComparePos(a.End, b.End) <= 0 ? a.End : b.End;
    const bool nonEmpty = ComparePos(start, end) < 0;
    if (result) {
        // Clearing first zeroes page and line, which MakeRangeFromPos does not write. As start and
        // end still refer into a and b, result must be a separate object.
        ClearRange(*result);
        MakeRangeFromPos(start, end, *result);
    }
    return nonEmpty;
}

namespace {

// [from, to) with page and line taken from the positions they come from.
TTextRange Span(const TTextPos &from, const TTextPos &to)
{
    return TTextRange{from, to};
}

// The stretch between two ends, in text order.
TTextRange BetweenEnds(const TTextPos &firstEnd, const TTextPos &secondEnd)
{
    return ComparePos(firstEnd, secondEnd) <= 0 ? Span(firstEnd, secondEnd)
                                                : Span(secondEnd, firstEnd);
}

} // namespace

// Outputs beyond the returned count are left untouched. They must not be a or b, whose ends are
// still read after out1 is written.
int RangeSymmetricDifference(TTextRange &out1, TTextRange &out2, const TTextRange &a,
                             const TTextRange &b)
{
    const bool aEmpty = IsRangeEmpty(a);
    const bool bEmpty = IsRangeEmpty(b);
    if ((aEmpty && bEmpty) || RangesEqual(a, b))
        return 0;
    if (aEmpty || bEmpty) {
        out1 = aEmpty ? b : a;
        return 1;
    }
    const bool aFirst = ComparePos(a.Start, b.Start) <= 0;
    const TTextRange &first = aFirst ? a : b;
    const TTextRange &second = aFirst ? b : a;
    const bool startsEqual = PosEqual(first.Start, second.Start);
    const bool endsEqual = PosEqual(first.End, second.End);
    if (startsEqual) {
        // With a common start the difference is the tail of the longer range: [2,5) and [2,9) give
        // [5,9).
        out1 = BetweenEnds(first.End, second.End);
        return 1;
    }
    if (endsEqual) {
        out1 = Span(first.Start, second.Start);
        return 1;
    }
    // Overlapping ranges [2,8) and [5,12) give [2,5) and [8,12); so do the nested [2,12) and
    // [5,8), because BetweenEnds puts the ends in order. Ranges that merely touch take the other
    // branch and come back whole, not joined.
    if (ComparePos(first.End, second.Start) > 0) {
        out1 = Span(first.Start, second.Start);
        out2 = BetweenEnds(first.End, second.End);
    } else {
        out1 = first;
        out2 = second;
    }
    return 2;
}
