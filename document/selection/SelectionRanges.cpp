/*
 * Brings text ranges into line with paragraph ends, table cells and table rows, editing the
 * caller's fragment in place. The public functions build on each other: InvertRanges splits its
 * gaps with SplitRangesAtCells and then calls NormalizeRanges, which also closes
 * ExtendRangesToCells. NormalizeRanges sorts first and then joins neighbours in JoinPass, so the
 * join rules rely on ranges being in text order. Scratch fragments come from the shared pool and
 * go back to it before the function returns.
 */
#include "document/selection/SelectionRanges.h"

#include "document/TDoc.h"
#include "document/tables/TableQueries.h"

#include <algorithm>

namespace {

int32_t LengthOf(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length();
}

bool AtParEnd(const TDoc &doc, const TTextPos &pos)
{
    return pos.Offset >= LengthOf(doc, pos.Par);
}

void SetParEnd(const TDoc &doc, int32_t par, TTextPos &pos)
{
    SetPos(par, LengthOf(doc, par), pos);
}

bool IsLastParOfCell(const TDoc &doc, int32_t par)
{
    return IsParInTable(doc, par) && EndsCell(doc, par);
}

TTextPos CellStartOf(const TDoc &doc, int32_t par)
{
    TTextRange cell;
    GetCellRange(doc, par, cell);
    return cell.Start;
}

bool IsCellStart(const TDoc &doc, const TTextPos &pos)
{
    return PosEqual(pos, CellStartOf(doc, pos.Par));
}

bool IsCellEnd(const TDoc &doc, const TTextPos &pos)
{
    return IsLastParOfCell(doc, pos.Par) && AtParEnd(doc, pos);
}

TTextRange RowOf(const TDoc &doc, int32_t par)
{
    TTextRange row;
    GetRowRange(doc, par, row);
    return row;
}

// The first join pass: both ranges in one cell, or in one row from a cell's start to a
// cell's end.
bool FirstPassAllows(const TDoc &doc, const TTextRange &a, const TTextRange &b)
{
    if (!IsParInTable(doc, a.End.Par) || !IsParInTable(doc, b.Start.Par))
        return false;
    // Ranges spanning several paragraphs of one cell join here whether or not they cover the whole
    // cell.
    if (InSameCell(doc, a.Start.Par, b.Start.Par) && InSameCell(doc, a.End.Par, b.End.Par))
        return true;
    bool oneRow = IsParInTable(doc, a.Start.Par) && IsParInTable(doc, b.End.Par) &&
                  PosEqual(RowOf(doc, a.Start.Par).Start, RowOf(doc, b.End.Par).Start);
    return oneRow && IsCellStart(doc, a.Start) && IsCellEnd(doc, b.End);
}

// The second join pass: table ends must be whole rows.
bool SecondPassAllows(const TDoc &doc, const TTextRange &a, const TTextRange &b)
{
    // Here a must cover at least the whole row it ends in, from the row's start or earlier to the
    // row's very end. The test on b below mirrors this for the row it starts in.
    if (IsParInTable(doc, a.End.Par)) {
        TTextRange row = RowOf(doc, a.End.Par);
        if (!PosEqual(a.End, row.End) || ComparePos(a.Start, row.Start) > 0)
            return false;
    }
    if (IsParInTable(doc, b.Start.Par)) {
        TTextRange row = RowOf(doc, b.Start.Par);
        if (!PosEqual(b.Start, row.Start) || ComparePos(b.End, row.End) < 0)
            return false;
    }
    return true;
}

bool MeetAtParBoundary(const TDoc &doc, const TTextRange &a, const TTextRange &b)
{
    // Only the paragraph break may lie between the two: with a paragraph 4 of length 12, a ends at
    // (4, 12) and b starts at (5, 0). Paragraphs of different stories do not meet, even when their
    // numbers follow each other.
    return AtParEnd(doc, a.End) && b.Start.Offset == 0 && b.Start.Par == a.End.Par + 1 &&
           doc.StoryOfPar(a.End.Par) == doc.StoryOfPar(b.Start.Par);
}

void JoinPass(const TDoc &doc, TCompoundFragment &fragment, bool tables, int pass)
{
    // Running backwards keeps the lower indexes valid after a deletion, and the joined range, now
    // at i - 1, is next tried against its own predecessor.
    for (int32_t i = fragment.Count() - 1; i > 0; --i) {
        TTextRange &a = *fragment.GetRange(i - 1);
        const TTextRange &b = *fragment.GetRange(i);
        if (!MeetAtParBoundary(doc, a, b))
            continue;
        bool plain = !tables || (!IsParInTable(doc, a.End.Par) && !IsParInTable(doc, b.Start.Par));
        bool allowed =
            plain || (pass == 1 ? FirstPassAllows(doc, a, b) : SecondPassAllows(doc, a, b));
        if (!allowed)
            continue;
        // b refers into the fragment's buffer, so its end must be taken over before range i is
        // deleted.
        a.End = b.End;
        fragment.DeleteRange(i);
    }
}

void AppendRange(TCompoundFragment &fragment, const TTextRange &range)
{
    fragment.InsertRange(fragment.Count(), range);
}

// Replaces range i by the block of cells between its two ends.
void ReplaceByCellBlock(const TDoc &doc, TCompoundFragment &fragment, int32_t i)
{
    // A copy, because the record itself is deleted below.
    TTextRange range = *fragment.GetRange(i);
    TPoint a = GetCellBounds(doc, range.Start.Par);
    TPoint b = GetCellBounds(doc, range.End.Par);
    TTextRange table;
    GetTableRange(doc, range.Start.Par, table);
    int32_t firstRow = GetRowNumber(doc, range.Start.Par);
    int32_t lastRow = GetRowNumber(doc, range.End.Par);
    // The two ends may lie in any corner of the block, so rows and bounds are ordered here. Cells
    // with bounds 200 to 300 and 0 to 100 give a block from 0 to 300.
    auto block =
        GetCellBlockFragment(doc, table, std::min(firstRow, lastRow), std::max(firstRow, lastRow),
                             std::min(a.x, b.x), std::max(a.y, b.y));
    fragment.DeleteRange(i);
    // Inserting from the last cell range to the first, each time at i, leaves them in their
    // original order.
    for (int32_t k = block->Count() - 1; k >= 0; --k)
        fragment.InsertRange(i, *block->GetRange(k));
    ReleaseFragment(std::move(block));
}

// Each end is widened on its own; an end outside a table stays where it is.
void WidenEndsToRows(const TDoc &doc, TTextRange &range)
{
    if (IsParInTable(doc, range.Start.Par))
        range.Start = RowOf(doc, range.Start.Par).Start;
    if (IsParInTable(doc, range.End.Par))
        range.End = RowOf(doc, range.End.Par).End;
}

bool IsOneWholeTable(const TDoc &doc, const TCompoundFragment &fragment)
{
    if (fragment.Count() != 1 || !IsParInTable(doc, fragment.GetRange(0)->Start.Par))
        return false;
    TTextRange table;
    GetTableRange(doc, fragment.GetRange(0)->Start.Par, table);
    return RangesEqual(table, *fragment.GetRange(0));
}

// Cuts the cell starting at cellStart out of range; the pieces after it go to pieces.
void CutCell(const TDoc &doc, TTextRange &range, const TTextRange &cell, TCompoundFragment &pieces)
{
    // The tail has to be saved before range.End is pulled back. For range (2, 0)-(6, 3) and a cell
    // (4, 0)-(4, 5), the tail is (5, 0)-(6, 3), the piece is the cell itself, and range shrinks to
    // end at the end of paragraph 3.
    if (cell.End.Par + 1 <= range.End.Par) {
        TTextRange tail;
        MakeRangeFromPos({cell.End.Par + 1, 0}, range.End, tail);
        AppendRange(pieces, tail);
    }
    TTextRange piece = cell;
    if (ComparePos(range.End, cell.End) < 0)
        piece.End = range.End;
    AppendRange(pieces, piece);
    // With no paragraph left before the cell, range ends at the cell's start; when it also started
    // there it becomes empty, and the Normalize in SplitRangesAtCells drops it.
    if (cell.Start.Par - 1 >= range.Start.Par)
        SetParEnd(doc, cell.Start.Par - 1, range.End);
    else
        range.End = cell.Start;
}

void SplitRangeAtCells(const TDoc &doc, TTextRange &range, TCompoundFragment &pieces)
{
    // Walks back from the end; CutCell shortens range.End on the way but leaves range.Start alone,
    // so the loop's lower limit holds.
    for (int32_t p = range.End.Par; p >= range.Start.Par && p >= 0; --p) {
        if (!IsParInTable(doc, p))
            continue;
        TTextRange cell;
        GetCellRange(doc, p, cell);
        // A cell is cut out when it starts inside the range, or when both start together and the
        // range runs past the cell. A range that lies within one cell, or equals it, stays whole.
        int order = ComparePos(cell.Start, range.Start);
        if (order > 0 || (order == 0 && ComparePos(range.End, cell.End) > 0))
            CutCell(doc, range, cell, pieces);
        // Jumps to the cell's first paragraph, so the next step looks at the paragraph before the
        // cell.
        p = cell.Start.Par;
    }
}

void NormalizeGap(const TDoc &doc, TTextRange &gap, const TTextRange &enclosing)
{
    if (AtParEnd(doc, gap.Start) && gap.Start.Par < enclosing.End.Par)
        SetPos(gap.Start.Par + 1, 0, gap.Start);
    if (gap.End.Offset == 0 && gap.End.Par > enclosing.Start.Par)
        SetParEnd(doc, gap.End.Par - 1, gap.End);
    // Two ranges meeting at a paragraph break leave a gap whose ends cross: from the end of
    // paragraph 2 to (3, 0), the start moves to (3, 0) and the end back to the end of paragraph 2.
    // Such a gap is made empty.
    if (ComparePos(gap.End, gap.Start) < 0)
        gap.End = gap.Start;
}

} // namespace

void NormalizeRangeEnds(const TDoc &doc, TTextPos &start, TTextPos &end, int flag)
{
    // Clamping comes first because the tests below compare offsets with the paragraph lengths.
    start.Offset = std::clamp(start.Offset, 0, LengthOf(doc, start.Par));
    end.Offset = std::clamp(end.Offset, 0, LengthOf(doc, end.Par));
    if (ComparePos(end, start) < 0)
        std::swap(start, end);
    // The start stays put at the end of the document's last paragraph, which has no successor, and
    // at the end of a cell, where moving on would leave the cell.
    if (AtParEnd(doc, start) && start.Par < doc.ParagraphCount() - 1 &&
        !IsLastParOfCell(doc, start.Par))
        SetPos(start.Par + 1, 0, start);
    if (end.Offset == 0 && end.Par > 0 && !(flag == 1 && IsParInTable(doc, end.Par)))
        SetParEnd(doc, end.Par - 1, end);
    // A caret at (3, 0) has just had its end moved to the end of paragraph 2; this brings it back
    // to (3, 0), so an empty range stays empty.
    if (ComparePos(end, start) < 0)
        end = start;
}

void NormalizeRanges(const TDoc &doc, TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        TTextRange &range = *fragment.GetRange(i);
        // This also applies to an empty range standing at a cell's end, which grows to the whole
        // cell.
        if (range.Start.Par == range.End.Par && IsCellEnd(doc, range.End))
            range.Start = CellStartOf(doc, range.End.Par);
    }
    fragment.Normalize();
    bool tables = HasTableRows(doc);
    // Pass 1 builds whole rows out of neighbouring cells; only then can pass 2 join those rows
    // with each other and with the text around the table. In the reverse order, rows selected cell
    // by cell would stay apart.
    JoinPass(doc, fragment, tables, 1);
    if (tables)
        JoinPass(doc, fragment, tables, 2);
}

void ExtendRangesToCells(const TDoc &doc, TCompoundFragment &fragment, bool forceRows)
{
    // These two cases return without the closing NormalizeRanges.
    if (IsFragmentEmpty(&fragment) || IsOneWholeTable(doc, fragment))
        return;
    // ReplaceByCellBlock can change the number of ranges at i, which going backwards does not
    // disturb the indexes still to come.
    for (int32_t i = fragment.Count() - 1; i >= 0; --i) {
        TTextRange &range = *fragment.GetRange(i);
        // Flag 1 keeps an end at offset 0 inside its table paragraph, so that the cell it has just
        // entered counts as reached.
        NormalizeRangeEnds(doc, range.Start, range.End, 1);
        if (IsCellEnd(doc, range.End) && InSameCell(doc, range.Start.Par, range.End.Par))
            range.Start = CellStartOf(doc, range.End.Par);
        bool startIn = IsParInTable(doc, range.Start.Par);
        bool endIn = IsParInTable(doc, range.End.Par);
        if (range.Start.Par == range.End.Par || (!startIn && !endIn))
            continue;
        if (!forceRows && InSameTable(doc, range.Start.Par, range.End.Par)) {
            if (!InSameCell(doc, range.Start.Par, range.End.Par))
                ReplaceByCellBlock(doc, fragment, i);
            // After the replacement, range no longer refers to the record it was taken from, so
            // nothing may use it past this point.
            continue;
        }
        // Reached when one end is outside the table, when the ends are in two tables, or with
        // forceRows, even for several paragraphs of a single cell.
        WidenEndsToRows(doc, range);
    }
    NormalizeRanges(doc, fragment);
}

void SplitRangesAtCells(const TDoc &doc, TCompoundFragment &fragment)
{
    auto pieces = AcquireFragment();
    // A fragment from the pool starts with one empty range, which is no piece.
    pieces->SetCount(0);
    for (int32_t i = 0; i < fragment.Count(); ++i)
        SplitRangeAtCells(doc, *fragment.GetRange(i), *pieces);
    fragment.CopyFrom(*pieces);
    ReleaseFragment(std::move(pieces));
    // Plain Normalize sorts the pieces but keeps adjacent cells apart, since one ends at (p,
    // length) and the next starts at (p + 1, 0). NormalizeRanges could join them again.
    fragment.Normalize();
}

// The fragment must be sorted and lie within enclosing, as each gap runs from the end of one range
// to the start of the next. For enclosing (0, 0)-(0, 10) and one range (0, 3)-(0, 5), the gaps are
// (0, 0)-(0, 3) and (0, 5)-(0, 10).
void InvertRanges(const TDoc &doc, TCompoundFragment &fragment, const TTextRange &enclosing)
{
    auto gaps = AcquireFragment();
    gaps->SetCount(0);
    TTextPos from = enclosing.Start;
    for (int32_t i = 0; i <= fragment.Count(); ++i) {
        TTextRange gap{from, i < fragment.Count() ? fragment.GetRange(i)->Start : enclosing.End};
        NormalizeGap(doc, gap, enclosing);
        AppendRange(*gaps, gap);
        if (i < fragment.Count())
            from = fragment.GetRange(i)->End;
    }
    // One gap is kept even if it is empty, so the fragment still holds a range when everything was
    // covered.
    for (int32_t i = gaps->Count() - 1; i >= 0 && gaps->Count() > 1; --i)
        if (IsRangeEmpty(*gaps->GetRange(i)))
            gaps->DeleteRange(i);
    // Assign copies the flag too, so the fragment's flag becomes 0 here.
    fragment.Assign(*gaps);
    ReleaseFragment(std::move(gaps));
    SplitRangesAtCells(doc, fragment);
    NormalizeRanges(doc, fragment);
}
