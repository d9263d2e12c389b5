/*
 * Collects whole-paragraph ranges for any property a test can express, and makes such ranges the
 * selection. The caller first gets a fragment from CollectParagraphRanges, then hands it to
 * SelectParagraphRanges, which normalizes it in place and leaves the caret alone.
 */
#include "sideboard/ParagraphRanges.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"

namespace {

bool WholeCellPasses(const TDoc &doc, int32_t par, const TParagraphTest &passes)
{
    TTextRange cell{};
    GetCellRange(doc, par, cell);
    for (int32_t i = cell.Start.Par; i <= cell.End.Par; ++i)
        if (!passes(i))
            return false;
    return true;
}

} // namespace

// The fragment is emptied first, so earlier ranges are lost. The test can run several times for
// one paragraph, because a passing cell end checks its whole cell again; it should give the same
// answer each time.
int32_t CollectParagraphRanges(TDoc &doc, const TTextRange &scope, const TParagraphTest &passes,
                               TCompoundFragment &fragment)
{
    int32_t count = 0;
    fragment.SetCount(0);
    for (int32_t i = scope.Start.Par; i <= scope.End.Par; ++i) {
        if (!passes(i))
            continue;
        fragment.SetCount(count + 1);
        TTextRange &range = *fragment.GetRange(count++);
        MakeParRange(i, 0, doc.ParagraphAt(i)->Length(), range);
        // Drops the cell mark from the range when another paragraph of the cell fails the test.
        if (EndsCell(doc, i) && !WholeCellPasses(doc, i, passes))
            --range.End.Offset;
    }
    return count;
}

void SelectParagraphRanges(TDoc &doc, TCompoundFragment &fragment)
{
    // A preview of these paragraphs would put the old selection back when it ends.
    if (ViewMarksOf(doc).Highlight.State != 0)
        EndHighlight(doc, false);
    NormalizeRanges(doc, fragment);
    DocSelection selection(doc);
    selection.Collapsed.ExpandCollapsedInFragment(fragment);
    doc.Selection().Assign(fragment);
    selection.UpdateSelectionState();
}
