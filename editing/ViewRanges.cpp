/*
 * Works out the stretch of text that stands for the current place and keeps the starting point of
 * a search. A selection gives its extent, widened where it crosses table cells; a bare caret gives
 * its laid-out line, or the paragraph when no usable layout exists or whole paragraphs are asked
 * for. The search start lives in the document's search state, with a flag beside it that says
 * whether it counts.
 */
#include "editing/ViewRanges.h"

#include "document/DocSearchStates.h"
#include "document/ParLineLayout.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/view/DocumentViewMarks.h"

namespace {

int32_t ParEnd(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length();
}

// A selection's ends in a table are widened to whole rows when exactly one end is in a
// table, or both are but in different cells.
void WidenAcrossTables(const TDoc &doc, TTextRange &range)
{
    const bool startIn = IsParInTable(doc, range.Start.Par);
    const bool endIn = IsParInTable(doc, range.End.Par);
    if (!startIn && !endIn)
        return;
    if (startIn && endIn && InSameCell(doc, range.Start.Par, range.End.Par))
        return;
    TTextRange row;
    // An end outside a table stays where it is; two different cells of one row give that whole
    // row.
    if (startIn) {
        GetRowRange(doc, range.Start.Par, row);
        range.Start = row.Start;
    }
    if (endIn) {
        GetRowRange(doc, range.End.Par, row);
        range.End = row.End;
    }
}

// The caret's line when its paragraph is laid out as far as the caret, else nil.
bool CaretLineRange(const TDoc &doc, TTextRange &out)
{
    const TPar &par = *doc.ParagraphAt(doc.Caret.Par);
    if (par.LineCount() == 0 || !ParLineLayoutSlot().Installed())
        return false;
    const ParLineLayout &lines = GetParLineLayout();
    const LineSpan lastSpan = lines.SpanOf(*par.Lines().back());
    const int32_t offset = doc.Caret.Offset;
    // A caret beyond the last laid-out line means the layout does not reach it, so the caller
    // falls back to the paragraph.
    if (offset > lastSpan.StartOffset + lastSpan.Length)
        return false;
    int32_t index = doc.Caret.Line;
    auto holds = [&](int32_t i) {
        const LineSpan span = lines.SpanOf(*par.Lines()[size_t(i)]);
        return offset >= span.StartOffset && offset <= span.StartOffset + span.Length;
    };
    if (index < 0 || index >= par.LineCount() || !holds(index)) {
        index = 0;
        while (index + 1 < par.LineCount() && !holds(index))
            ++index;
    }
    const LineSpan span = lines.SpanOf(*par.Lines()[size_t(index)]);
    MakeParRange(doc.Caret.Par, span.StartOffset, span.StartOffset + span.Length, out);
    return true;
}

} // namespace

TTextRange GetCurrentLineRange(TDoc &doc, bool wholeParagraphs)
{
    TTextRange range;
    const TCompoundFragment &selection = doc.Selection();
    if (!IsFragmentEmpty(&selection)) {
        range.Start = selection.GetRange(0)->Start;
        range.End = selection.Active()->End;
        if (wholeParagraphs) {
            range.Start.Offset = 0;
            range.End.Offset = ParEnd(doc, range.End.Par);
        }
        WidenAcrossTables(doc, range);
        return range;
    }
    if (!wholeParagraphs && CaretLineRange(doc, range))
        return range;
    MakeParRange(doc.Caret.Par, 0, ParEnd(doc, doc.Caret.Par), range);
    return range;
}

void ResetFindStart(TDoc &doc)
{
    SearchStateOf(doc).FindStartSet = false;
}

void SetFindStartIfUnset(TDoc &doc)
{
    TDocSearchState &state = SearchStateOf(doc);
    // Repeated calls keep the first caret until ResetFindStart.
    if (!state.FindStartSet) {
        state.FindStart = doc.Caret;
        state.FindStartSet = true;
    }
}

bool HasFindStart(const TDoc &doc)
{
    return SearchStateOf(doc).FindStartSet;
}
