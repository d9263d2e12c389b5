/*
 * Answers questions about the selection, or about a given range or fragment, without changing the
 * document. Many of the selection queries fall back to the caret's paragraph when nothing is
 * selected, so HasSelection is tested before ranges are read. The table queries build on each
 * other: IsTableRowEndSelected relies on IsSelectionEmptyAsCells, which relies on
 * IsSelectionInOneTable.
 */
#include "document/selection/SelectionQueries.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/styles/TStyle.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>

namespace {

int32_t LengthOf(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length();
}

// True only between two characters that are both no separators. The paragraph's start and end
// never count as inside a word, which also keeps both CharAt calls in range.
bool InsideWordAt(const TDoc &doc, const TTextPos &pos)
{
    const TPar &par = *doc.ParagraphAt(pos.Par);
    if (pos.Offset <= 0 || pos.Offset >= par.Length())
        return false;
    return !IsWordSeparator(par.CharAt(pos.Offset - 1)) && !IsWordSeparator(par.CharAt(pos.Offset));
}

bool IsHeadingPar(const TDoc &doc, int32_t par)
{
    const TStyle *style = doc.ParagraphAt(par)->GetStyle();
    return style && style->IsHeading();
}

} // namespace

bool HasSelection(const TDoc &doc)
{
    return !IsFragmentEmpty(&doc.Selection());
}

bool HasSingleRangeSelection(const TDoc &doc)
{
    return HasSelection(doc) && doc.Selection().Count() == 1;
}

// With several ranges there is no single start, so the caret is returned.
TTextPos SelectionStartOrCaret(const TDoc &doc)
{
    return HasSingleRangeSelection(doc) ? doc.Selection().GetRange(0)->Start : doc.Caret;
}

bool IsPosInSelection(const TDoc &doc, const TTextPos &pos)
{
    return HasSelection(doc) && IsPosInFragment(pos, doc.Selection());
}

// The common paragraph format rules out selections that are not wholly in tables; comparing the
// first range's start with the active range's end then rules out two different tables.
bool IsSelectionInOneTable(const TDoc &doc)
{
    if (GetParAttr(doc.SelectionParFormat, pfInTable) <= 0)
        return false;
    if (!HasSelection(doc))
        return true;
    return InSameTable(doc, doc.Selection().GetRange(0)->Start.Par,
                       doc.Selection().Active()->End.Par);
}

bool IsFragmentInOneTable(const TDoc &doc, const TCompoundFragment &fragment)
{
    if (IsFragmentEmpty(&fragment) ||
        !InSameTable(doc, fragment.GetRange(0)->Start.Par, fragment.Active()->End.Par))
        return false;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        // A range across cells passes as it is. One within a single cell must reach the cell's
        // end, otherwise it is a text selection and not a cell selection.
        if (!InSameCell(doc, range.Start.Par, range.End.Par))
            continue;
        TTextRange cell;
        GetCellRange(doc, range.Start.Par, cell);
        if (ComparePos(range.End, cell.End) < 0)
            return false;
    }
    return true;
}

// True when something is selected in the table and yet SelectTableCells finds no cell in it. The
// pooled fragment is released before returning.
bool IsSelectionEmptyAsCells(const TDoc &doc)
{
    if (!IsSelectionInOneTable(doc) || !HasSelection(doc))
        return false;
    auto cells = SelectTableCells(doc, doc.Selection());
    bool empty = IsFragmentEmpty(cells.get());
    ReleaseFragment(std::move(cells));
    return empty;
}

bool IsTableRowEndSelected(const TDoc &doc)
{
    if (!IsSelectionInOneTable(doc))
        return false;
    return HasSelection(doc) ? IsSelectionEmptyAsCells(doc) : IsRowEndPar(doc, doc.Caret.Par);
}

// Each range is judged by the story of its start alone.
uint8_t SelectionStory(const TDoc &doc)
{
    if (!HasSelection(doc))
        return doc.StoryOfPar(doc.Caret.Par);
    uint8_t story = doc.StoryOfPar(doc.Selection().GetRange(0)->Start.Par);
    for (int32_t i = 1; i < doc.Selection().Count(); ++i)
        if (doc.StoryOfPar(doc.Selection().GetRange(i)->Start.Par) != story)
            return kMixedStories;
    return story;
}

// A single range has to cover the paragraph; two ranges that each cover half do not add up. The
// check for empty ranges matters for an empty paragraph, where a bare position would satisfy both
// comparisons.
bool IsParFullySelected(const TDoc &doc, int32_t par)
{
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        bool startsBefore = ComparePos(range.Start, {par, 0}) <= 0;
        bool endsAfter =
            range.End.Par > par || (range.End.Par == par && range.End.Offset >= LengthOf(doc, par));
        if (startsBefore && endsAfter && !IsRangeEmpty(range))
            return true;
    }
    return false;
}

// The length test comes before CharAt, so an empty range at the paragraph's end never reads past
// the text.
bool IsSingleObjectRange(const TDoc &doc, const TTextRange &range)
{
    return range.Start.Par == range.End.Par && range.End.Offset - range.Start.Offset == 1 &&
           doc.ParagraphAt(range.Start.Par)->CharAt(range.Start.Offset) == kObjectChar;
}

bool IsSingleObjectSelected(const TDoc &doc)
{
    return HasSingleRangeSelection(doc) && IsSingleObjectRange(doc, *doc.Selection().GetRange(0));
}

bool IsShapeSelected(const TDoc &doc, ObjectHandle shape)
{
    return std::find(doc.SelectedShapes.begin(), doc.SelectedShapes.end(), shape) !=
           doc.SelectedShapes.end();
}

bool RangesHaveHeading(const TDoc &doc, const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        // The end paragraph counts even if the range stops at its offset 0.
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p)
            if (IsHeadingPar(doc, p))
                return true;
    }
    return false;
}

bool SelectionHasHeading(const TDoc &doc)
{
    return HasSelection(doc) ? RangesHaveHeading(doc, doc.Selection())
                             : IsHeadingPar(doc, doc.Caret.Par);
}

// Text selected inside one cell without reaching the cell's end cuts nothing. Otherwise the range
// must start at its row's start and finish at its row's end: the middle one of three cells gives
// true, the full row false.
bool RangeCutsTableRow(const TDoc &doc, const TTextRange &range)
{
    if (InSameCell(doc, range.Start.Par, range.End.Par)) {
        TTextRange cell;
        GetCellRange(doc, range.Start.Par, cell);
        if (ComparePos(range.End, cell.End) < 0)
            return false;
    }
    TTextRange row;
    if (IsParInTable(doc, range.Start.Par)) {
        GetRowRange(doc, range.Start.Par, row);
        if (ComparePos(range.Start, row.Start) > 0)
            return true;
    }
    if (IsParInTable(doc, range.End.Par)) {
        GetRowRange(doc, range.End.Par, row);
        if (ComparePos(range.End, row.End) < 0)
            return true;
    }
    return false;
}

// Only the two ends are tested, so a range of several words with the spaces between them also
// passes.
bool IsWholeWordRange(const TDoc &doc, const TTextRange &range)
{
    return !IsRangeEmpty(range) && !IsSingleObjectRange(doc, range) &&
           !InsideWordAt(doc, range.Start) && !InsideWordAt(doc, range.End);
}

// A fragment without ranges gives true.
bool AreWholeWordRanges(const TDoc &doc, const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i)
        if (!IsWholeWordRange(doc, *fragment.GetRange(i)))
            return false;
    return true;
}

bool RangeHasControlChars(const TDoc &doc, const TTextRange &range)
{
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        ScopedPlainText text(*doc.ParagraphAt(p));
        int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
        int32_t to = p == range.End.Par ? range.End.Offset : LengthOf(doc, p);
        // The end offset is exclusive, and the first character below 0x20 settles the answer.
        for (int32_t k = from; k < to; ++k)
            if (text.Text()[k] < 0x20)
                return true;
    }
    return false;
}
