/*
 * Finds the paragraphs that belong to a list and turns them into a selection, and copies a list
 * with the indents its paragraphs really use. CollectListParagraphs builds one range for each
 * member paragraph; SelectListInDocument normalizes those ranges, makes them the document's
 * selection and moves the caret to the first.
 */
#include "sideboard/ListParagraphs.h"

#include "document/DocSelection.h"
#include "document/DocumentViewMarks.h"
#include "document/SelectionFormats.h"
#include "document/SelectionRanges.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TableQueries.h"
#include "editing/ListQueries.h"
#include "editing/TemporaryHighlight.h"

namespace {

constexpr char16_t kCellMark = 7;

// Whether every paragraph of the cell that par ends belongs to the list.
bool CellAllInList(const TDoc &doc, int32_t par, ObjectHandle list)
{
    TTextRange cell{};
    GetCellRange(doc, par, cell);
    for (int32_t i = cell.Start.Par; i <= cell.End.Par; ++i)
        if (doc.ParagraphAt(i)->Attrs().List != list)
            return false;
    return true;
}

} // namespace

std::unique_ptr<TAutoList> ListWithUsedIndents(TDoc &doc, ObjectHandle handle)
{
    auto list = CopyAutoList(*doc.List(handle));
    list->Owner = &doc;
    TParAttrs pars[kListLevelCount];
    TCharAttrs chars[kListLevelCount];
    GetListCommonFormat(doc, handle, pars, chars);
    for (int32_t level = 0; level < list->UsedLevelCount(); ++level) {
        // Both indents must be set for the level; otherwise the copy keeps the list's own pair
        // instead of mixing the two sources.
        if (IsParAttrUnset(pars[level], pfFirstIndent) || IsParAttrUnset(pars[level], pfLeftIndent))
            continue;
        SetParAttr(list->Levels[level].ParFormat, pfFirstIndent, pars[level].FirstIndent);
        SetParAttr(list->Levels[level].ParFormat, pfLeftIndent, pars[level].LeftIndent);
    }
    return list;
}

bool CollectListParagraphs(TDoc &doc, ObjectHandle list, TCompoundFragment &fragment)
{
    TTextRange scope{};
    // While a header or footer is being edited only that text is searched, otherwise only the main
    // text.
    if (!MakeEditedHeaderFooterRange(doc, scope))
        MakeMainTextRange(doc, scope);
    int32_t count = 0;
    fragment.SetCount(0);
    for (int32_t i = scope.Start.Par; i <= scope.End.Par; ++i) {
        TPar &par = *doc.ParagraphAt(i);
        if (par.Attrs().List != list)
            continue;
        fragment.SetCount(count + 1);
        TTextRange &range = *fragment.GetRange(count++);
        MakeParRange(i, 0, par.Length(), range);
        // Leaves the cell mark out unless the whole cell is in the list: a paragraph of length 5
        // ending in the mark gives 0 to 4 instead of 0 to 5.
        if (par.Length() > 0 && par.CharAt(par.Length() - 1) == kCellMark &&
            !CellAllInList(doc, i, list))
            --range.End.Offset;
    }
    return count > 0;
}

bool SelectListInDocument(TDoc &doc, ObjectHandle list)
{
    TCompoundFragment fragment;
    if (!CollectListParagraphs(doc, list, fragment))
        return false;
    // A preview of these paragraphs would put the old selection back when it ends.
    if (ViewMarksOf(doc).Highlight.State != 0)
        EndHighlight(doc, false);
    // Ranges are normalized and hidden paragraphs expanded before the fragment is assigned, and
    // the selection state is updated from the result.
    NormalizeRanges(doc, fragment);
    DocSelection selection(doc);
    selection.Collapsed.ExpandCollapsedInFragment(fragment);
    doc.Selection().Assign(fragment);
    selection.UpdateSelectionState();
    doc.Caret = fragment.GetRange(0)->Start;
    return true;
}
