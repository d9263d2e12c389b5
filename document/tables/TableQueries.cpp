/*
 * Finds the cells, rows and tables around a paragraph by reading the text itself: a cell mark ends
 * a cell, a paragraph holding just the row mark ends a row, and a run of table paragraphs within
 * one story forms a table. The row-end paragraph also carries the handle of the row's record,
 * which is how positions in the text lead to edges and merges. Results are not kept, so each call
 * scans the paragraphs again.
 */
#include "document/tables/TableQueries.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/tables/TableGeometry.h"

#include <algorithm>
#include <map>

namespace {

int32_t ParLength(const TDoc &doc, int32_t i)
{
    return doc.ParagraphAt(i)->Length();
}

bool EndsWithCellMark(const TDoc &doc, int32_t i)
{
    return doc.ParagraphAt(i)->LastChar() == kCellEndChar;
}

bool EndsWithRowMark(const TDoc &doc, int32_t i)
{
    return doc.ParagraphAt(i)->LastChar() == kRowEndChar;
}

bool SameStory(const TDoc &doc, int32_t a, int32_t b)
{
    return doc.StoryOfPar(a) == doc.StoryOfPar(b);
}

int32_t RowEndParOf(const TDoc &doc, int32_t i)
{
    int32_t last = doc.ParagraphCount() - 1;
    // Stops at the document's last paragraph even if that is no row end, so callers that need a
    // real row end must check.
    while (i < last && !IsRowEndPar(doc, i))
        ++i;
    return i;
}

void WholeParsRange(const TDoc &doc, int32_t first, int32_t last, TTextRange &range)
{
    MakeRange(first, 0, last, ParLength(doc, last), range);
}

} // namespace

bool IsParInTable(const TDoc &doc, int32_t i)
{
    const TPar *par = doc.ParagraphAt(i);
    return par && par->Attrs().InTable > 0;
}

bool IsRowEndPar(const TDoc &doc, int32_t i)
{
    // The mark must be the paragraph's only character; one with text before the mark ends a cell
    // range but does not count as a row end.
    return IsParInTable(doc, i) && ParLength(doc, i) == 1 && EndsWithRowMark(doc, i);
}

bool EndsCell(const TDoc &doc, int32_t i)
{
    return EndsWithCellMark(doc, i);
}

bool EndsCellOrRow(const TDoc &doc, int32_t i)
{
    return EndsWithCellMark(doc, i) || EndsWithRowMark(doc, i);
}

bool InSameCell(const TDoc &doc, int32_t a, int32_t b)
{
    if (!IsParInTable(doc, a) || !IsParInTable(doc, b))
        return false;
    // Cells do not overlap, so two paragraphs share one when their ranges begin at the same
    // paragraph.
    TTextRange ra, rb;
    GetCellRange(doc, a, ra);
    GetCellRange(doc, b, rb);
    return ra.Start.Par == rb.Start.Par;
}

// A table is a run of table paragraphs within one story: the paragraphs between the two
// are looked at, not the whole table, which a caller walking every paragraph of a long
// table would pay for again and again.
bool InSameTable(const TDoc &doc, int32_t a, int32_t b)
{
    // minmax returns references to its arguments; a and b are parameters and outlive them.
    const auto [first, last] = std::minmax(a, b);
    if (!IsParInTable(doc, first) || !IsParInTable(doc, last) || !SameStory(doc, first, last))
        return false;
    for (int32_t p = first + 1; p < last; ++p)
        if (!IsParInTable(doc, p))
            return false;
    return true;
}

bool HasTableRows(const TDoc &doc)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        if (IsParInTable(doc, i))
            return true;
    return false;
}

void GetCellRange(const TDoc &doc, int32_t i, TTextRange &range)
{
    int32_t first = i;
    // Going back stops at the story's start, outside the table or after a cell or row mark,
    // whereas going forward looks only for a mark. A row-end paragraph that follows a cell mark
    // therefore forms a range of its own.
    while (first > 0 && SameStory(doc, first - 1, i) && IsParInTable(doc, first - 1) &&
           !EndsCellOrRow(doc, first - 1))
        --first;
    int32_t last = i;
    while (last < doc.ParagraphCount() - 1 && !EndsCellOrRow(doc, last))
        ++last;
    WholeParsRange(doc, first, last, range);
}

void GetCellRangeAfter(const TDoc &doc, int32_t first, int32_t n, TTextRange &range)
{
    GetCellRange(doc, first, range);
    // n = 0 gives the cell of first itself. Each step goes to the next range, and a row end counts
    // as one, so a larger n runs on into the next row; at the document's end the last range found
    // stays.
    for (; n > 0 && range.End.Par + 1 < doc.ParagraphCount(); --n)
        GetCellRange(doc, range.End.Par + 1, range);
}

void GetRowRange(const TDoc &doc, int32_t i, TTextRange &range)
{
    int32_t first = i;
    // Only the paragraph before is tested, so a row-end paragraph belongs to the row it ends. The
    // range closes at offset 1, behind the row mark.
    while (first > 0 && SameStory(doc, first - 1, i) && IsParInTable(doc, first - 1) &&
           !IsRowEndPar(doc, first - 1))
        --first;
    MakeRange(first, 0, RowEndParOf(doc, i), 1, range);
}

int32_t GetTableRowHandle(const TDoc &doc, int32_t i)
{
    // Any paragraph of the row will do, as the search moves on to its end. If the code there is
    // not icRowEnd, the row has no handle.
    const TPar *par = doc.ParagraphAt(RowEndParOf(doc, i));
    int32_t pos = par->ByteOffsetOfChar(0);
    if (!IsCodeAt(par->Text(), pos) || CodeAt(par->Text(), pos) != icRowEnd)
        return kNoHandle;
    return static_cast<ObjectHandle>(CodeValueAt(par->Text(), pos));
}

TTableRow *GetTableRow(const TDoc &doc, int32_t i)
{
    return doc.TableRow(GetTableRowHandle(doc, i));
}

int32_t GetCellIndex(const TDoc &doc, int32_t i)
{
    // Counts the cell marks between the row's start and this paragraph: two marks before it mean
    // index 2. Further paragraphs of the same cell add nothing, and the row-end paragraph gets the
    // number of cell marks in its row.
    int32_t index = 0;
    for (int32_t p = i - 1; p >= 0 && IsParInTable(doc, p); --p) {
        if (EndsWithRowMark(doc, p))
            break;
        if (EndsWithCellMark(doc, p))
            ++index;
    }
    return index;
}

TPoint GetCellBounds(const TDoc &doc, int32_t i)
{
    const TTableRow *row = GetTableRow(doc, i);
    int32_t k = GetCellIndex(doc, i);
    // A row-end paragraph normally ends up here, because its index lies past the last cell.
    if (!row || k >= row->CellCount || k >= kMaxTableCells)
        return {kNoCellBound, kNoCellBound};
    int32_t left = k == 0 ? row->LeftEdge : row->Cells[k - 1].RightEdge;
    return {left, row->Cells[k].RightEdge};
}

void GetTableRange(const TDoc &doc, int32_t i, TTextRange &range)
{
    TStoryPart story = doc.StoryOfPar(i);
    int32_t storyFirst = doc.StoryFirstPar(story);
    int32_t storyLast = doc.StoryLastPar(story);
    int32_t first = i;
    // Bounded by the story, so a table at the end of one story does not join a table at the start
    // of the next.
    while (first > storyFirst && IsParInTable(doc, first - 1))
        --first;
    int32_t last = i;
    while (last < storyLast && IsParInTable(doc, last + 1))
        ++last;
    WholeParsRange(doc, first, last, range);
}

std::vector<TTableRow *> GetTableRows(const TDoc &doc, int32_t i, TTextRange &range)
{
    GetTableRange(doc, i, range);
    std::vector<TTableRow *> rows;
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p)
        if (IsRowEndPar(doc, p))
            rows.push_back(GetTableRow(doc, p));
    return rows;
}

int32_t GetRowNumber(const TDoc &doc, int32_t i)
{
    TTextRange table;
    GetTableRange(doc, i, table);
    TTextRange row;
    GetRowRange(doc, i, row);
    int32_t number = 0;
    // Counts the row ends before this row, so the first row is number 0.
    for (int32_t p = table.Start.Par; p < row.Start.Par; ++p)
        number += IsRowEndPar(doc, p) ? 1 : 0;
    return number;
}

std::vector<int32_t> GetTableColumnEdges(const TDoc &doc, int32_t par,
                                         const std::vector<TTableRow *> *rows, bool merge)
{
    std::vector<TTableRow *> own;
    if (!rows) {
        TTextRange table;
        own = GetTableRows(doc, par, table);
        rows = &own;
    }
    std::map<int32_t, int32_t> counts; // sorted by value
    for (const TTableRow *row : *rows) {
        if (!row)
            continue;
        // The counts tell how many edges lie at exactly this position and decide below which of
        // two near values stays.
        ++counts[row->LeftEdge];
        for (int32_t k = 0; k < std::min(row->CellCount, kMaxTableCells); ++k)
            ++counts[row->Cells[k].RightEdge];
    }
    std::vector<std::pair<int32_t, int32_t>> edges(counts.begin(), counts.end());
    for (int32_t k = static_cast<int32_t>(edges.size()) - 1; merge && k > 0; --k) {
        if (!TwipsNearlyEqual(edges[k].first, edges[k - 1].first))
            continue;
        // The value with fewer uses goes, and on a tie the later one: 1440 used five times and
        // 1442 used once leave 1440. The counts are not added up, and 0, 3 and 6 with equal counts
        // leave 0 and 3.
        bool dropEarlier = edges[k - 1].second < edges[k].second;
        edges.erase(edges.begin() + (dropEarlier ? k - 1 : k));
        --k; // each value merges at most once
    }
    std::vector<int32_t> values;
    for (const auto &edge : edges)
        values.push_back(edge.first);
    return values;
}

namespace {

bool CellInSpan(TPoint bounds, int32_t x1, int32_t x2)
{
    int32_t a = bounds.x;
    int32_t b = bounds.y;
    // Row-end paragraphs have no bounds and are taken only when the span itself starts at
    // kNoCellBound.
    if (x1 == kNoCellBound && a == kNoCellBound)
        return true;
    if (a == kNoCellBound)
        return false;
    // The cell starts in the span, ends in it or reaches over both sides. For 1000 to 2000, a cell
    // from 500 to 1500 is in, while one from 2000 to 3000 only touches it and stays out; one
    // starting at 1998 is out too, being within the tolerance.
    return (TwipsDifference(a, x1) >= 0 && TwipsDifference(a, x2) < 0) ||
           (TwipsDifference(b, x1) > 0 && TwipsDifference(b, x2) <= 0) ||
           (TwipsDifference(a, x1) < 0 && TwipsDifference(b, x2) > 0);
}

} // namespace

std::unique_ptr<TCompoundFragment> GetCellBlockFragment(const TDoc &doc, const TTextRange &table,
                                                        int32_t firstRow, int32_t lastRow,
                                                        int32_t x1, int32_t x2)
{
    auto fragment = AcquireFragment();
    bool any = false;
    int32_t rowNumber = 0;
    // p is advanced by the inner loop, which goes cell by cell past the row's end, so each outer
    // round handles one row.
    for (int32_t p = table.Start.Par; p <= table.End.Par; ++rowNumber) {
        int32_t rowEnd = RowEndParOf(doc, p);
        bool take = firstRow == kAllTableRows || (rowNumber >= firstRow && rowNumber <= lastRow);
        while (p <= rowEnd) {
            TTextRange cell;
            GetCellRange(doc, p, cell);
            if (take && CellInSpan(GetCellBounds(doc, p), x1, x2)) {
                // The first match overwrites range 0 of the acquired fragment and later ones are
                // appended. With no match the fragment comes back as it was acquired, not as null.
                if (any)
                    fragment->InsertRange(fragment->Count(), cell);
                else
                    *fragment->GetRange(0) = cell;
                any = true;
            }
            p = cell.End.Par + 1;
        }
    }
    return fragment;
}
