/*
 * Runs commands on tables of contents, indexes, hyperlinks and the field at the caret.
 * ExecuteFieldListCommand works out which fields an id applies to, and RunOnFields then selects,
 * copies, removes, deletes or updates them. Many steps pass their target through the document's
 * selection or caret, so these are set before the request is performed. IsFieldListCommandEnabled
 * asks the same selection queries to decide whether a table, index or hyperlink command is
 * available.
 */
#include "app/commands/insert/FieldListCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "dialogs/insert/TIndexForms.h"
#include "dialogs/insert/TocDialogModel.h"
#include "document/DocumentLayout.h"
#include "document/LayoutRebuild.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/SelectedFields.h"
#include "editing/fields/TableOfContents.h"
#include "editing/text/TextDeletion.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"

#include <memory>

namespace {

// These four are the reasons handed to Disable when a command finds nothing to work on.
constexpr uint8_t kNoHyperlink = 30;
constexpr uint8_t kNoTocPageNumbers = 54;
constexpr uint8_t kNoToc = 94;
constexpr uint8_t kNoIndex = 95;

// The field group of the document window's context menu; 4930 opens the field dialog.
constexpr TCommandId kCmdUpdateFieldAtCaret = 4900;
constexpr TCommandId kCmdSelectFieldAtCaret = 4910;
constexpr TCommandId kCmdCopyFieldAtCaret = 4915;
constexpr TCommandId kCmdFieldAtCaretToText = 4920;
constexpr TCommandId kCmdDeleteFieldAtCaret = 4925;

bool IsTocCommand(TCommandId id)
{
    return IdOneOf(id, {kCmdUpdateEntireTableOfContents, kCmdUpdatePageNumbersOnly,
                        kCmdSelectTableOfContents, kCmdCopyTableOfContents,
                        kCmdDeactivateTableOfContents, kCmdDeleteTableOfContents});
}

// Tests a span of ids from kCmdModifyIndex to kCmdDeleteIndex instead of a list, so it depends on
// how the ids are numbered.
bool IsIndexListCommand(TCommandId id)
{
    return IdIn(id, {{kCmdModifyIndex, kCmdDeleteIndex}});
}

bool IsFieldAtCaretCommand(TCommandId id)
{
    return IdOneOf(id, {kCmdUpdateFieldAtCaret, kCmdSelectFieldAtCaret, kCmdCopyFieldAtCaret,
                        kCmdFieldAtCaretToText, kCmdDeleteFieldAtCaret});
}

// Gives one handle or none; an empty list makes RunOnFields do nothing.
std::vector<ObjectHandle> FieldsAtCaret(TDoc &doc)
{
    const ObjectHandle field = FindFieldAt(doc, doc.Caret, fkCode);
    if (field == kNoHandle)
        return {};
    return {field};
}

// The selection is taken out with the removal, then what is left of it is deleted, both
// as one undo step.
template <OperationRequest Removal> void RemoveSelectedAndDelete(TDoc &doc, Removal removal)
{
    // The delete request holds a bare pointer to this clone, so the clone is released only after
    // the chained call has returned.
    std::unique_ptr<TCompoundFragment> selection = CloneFragment(doc.Selection());
    // Set ahead of the removal so the joined step goes by the name of the deletion, the same
    // onDeleteText that the chained call passes.
    doc.History().PendingName = onDeleteText;
    Perform(doc, removal);
    PerformChained(doc, onDeleteText, TDeleteTextRequest{.Fragment = selection.get()});
    ReleaseFragment(std::move(selection));
}

// The table's fields go and their text stays, then the text is deleted.
void DeleteTableOfContents(TDoc &doc, const std::vector<ObjectHandle> &tocs)
{
    // The removal request carries no field list, so the tables have to be selected first.
    SelectFields(doc, tocs);
    RemoveSelectedAndDelete(doc, TRemoveTableOfContentsRequest{});
}

// Page numbers only: the PAGEREF fields of the first table, after the pages are laid out.
void UpdateTocPageNumbers(TDoc &doc, ObjectHandle toc)
{
    TTextRange range;
    if (!GetFieldRange(doc, toc, range))
        return;
    // Page references take their numbers from the layout, so paginating after the update would
    // leave old numbers in the table. With no layout the fields are updated without this step.
    if (HasDocumentLayout())
        GetLayoutRebuild().PaginateAll(doc);
    TFieldTypeSet types;
    types.Add(ftPageRef);
    // The null selection leaves the table's range as the limit, and the type set keeps the update
    // to PAGEREF fields, so the table is not rebuilt.
    UpdateFields(doc, nullptr, range, types);
}

// The whole table is built again: its own field code wins over the program's settings.
void UpdateWholeToc(TDoc &doc, ObjectHandle toc)
{
    TTextRange range;
    if (!GetFieldRange(doc, toc, range))
        return;
    // The build request names no table, so the caret at the field's start is what points to this
    // one. The selection is emptied so that it does not compete with the caret.
    ResetFragment(doc.Selection());
    doc.Caret = doc.Anchor = range.Start;
    TTOC_Options options = LoadTocOptions();
    Perform(doc, TBuildTableOfContentsRequest{options});
}

bool TocHasPageNumbers(TDoc &doc, ObjectHandle toc)
{
    TTextRange range;
    if (!GetFieldRange(doc, toc, range))
        return false;
    // Candidates may lie partly outside the table, so the range of each is compared with the
    // table's. Shared ends count as inside, but a PAGEREF that starts in the table and ends after
    // it does not.
    for (ObjectHandle h : doc.FieldRegistry().CollectCandidates(range)) {
        const TField *field = doc.Field(h);
        TTextRange inside;
        if (field && field->Kind == fkCode && field->Type == ftPageRef &&
            GetFieldRange(doc, h, inside) && ComparePos(inside.Start, range.Start) >= 0 &&
            ComparePos(inside.End, range.End) <= 0)
            return true;
    }
    return false;
}

// The first index of the document in text order; kNoHandle when it has none.
ObjectHandle FirstIndexField(TDoc &doc, TTextRange &range)
{
    // Positions are refreshed first because the walk and the ranges depend on them. The range is
    // meaningful to the caller only when a handle is returned.
    UpdateFieldPositions(doc);
    for (ObjectHandle h : doc.FieldRegistry().Fields()) {
        const TField *field = doc.Field(h);
        if (field && field->Kind == fkCode && field->Type == ftIndex &&
            GetFieldRange(doc, h, range))
            return h;
    }
    return kNoHandle;
}

// Modify (with the dialog) or update the document's first index in place.
void RebuildFirstIndex(TDoc &doc, bool withDialog)
{
    TTextRange range;
    const ObjectHandle index = FirstIndexField(doc, range);
    if (index == kNoHandle)
        return;
    // A copy of the field's code, so a cancelled dialog leaves the field as it was. Without the
    // dialog the index is rebuilt from this code unchanged. The last dialog argument is true when
    // the index starts outside a table.
    WideString code = doc.Field(index)->CodeText;
    if (withDialog && !ShowIndexDialog(doc, code, !IsParInTable(doc, range.Start.Par)))
        return;
    ResetFragment(doc.Selection());
    doc.Caret = doc.Anchor = range.Start;
    Perform(doc, TBuildIndexRequest{code});
}

// One field at the caret: its kind alone is updated, after the pages for a page field.
void UpdateFieldAtCaret(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    if (!GetFieldRange(doc, field, range))
        return;
    const uint8_t type = doc.Field(field)->Type;
    if (PageDependentFieldTypes().Contains(type) && HasDocumentLayout())
        GetLayoutRebuild().PaginateAll(doc);
    TFieldTypeSet types;
    types.Add(type);
    // An empty selection is passed as null, leaving the field's own range to bound the update.
    const bool selected = !IsFragmentEmpty(&doc.Selection());
    UpdateFields(doc, selected ? &doc.Selection() : nullptr, range, types);
}

// An empty list counts as handled and returns true; false is left for an id without a case.
// Updates take only the first field: with three tables selected, kCmdSelectTableOfContents selects
// all three, but kCmdUpdateEntireTableOfContents rebuilds the first.
bool RunOnFields(TDoc &doc, TCommandId id, std::vector<ObjectHandle> fields)
{
    if (fields.empty())
        return true;
    switch (id) {
    case kCmdSelectTableOfContents:
    case kCmdSelectIndex:
    case kCmdSelectFieldAtCaret:
        SelectFields(doc, fields);
        break;
    case kCmdCopyTableOfContents:
    case kCmdCopyIndex:
    case kCmdCopyFieldAtCaret:
    case kCmdCopyHyperlink:
        CopyFields(doc, fields);
        break;
    case kCmdDeleteIndex:
    case kCmdDeleteFieldAtCaret:
        DeleteFields(doc, fields);
        break;
    case kCmdDeactivateIndex:
    case kCmdFieldAtCaretToText:
        Perform(doc, TRemoveFieldsRequest{fields});
        break;
    case kCmdDeactivateTableOfContents:
        // This request acts on the selection as it stands; the list has only shown that there is a
        // table to act on.
        Perform(doc, TRemoveTableOfContentsRequest{});
        break;
    case kCmdDeleteTableOfContents:
        DeleteTableOfContents(doc, fields);
        break;
    case kCmdUpdateEntireTableOfContents:
        UpdateWholeToc(doc, fields.front());
        break;
    case kCmdUpdatePageNumbersOnly:
        UpdateTocPageNumbers(doc, fields.front());
        break;
    case kCmdUpdateFieldAtCaret:
        UpdateFieldAtCaret(doc, fields.front());
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

void CopyFields(TDoc &doc, const std::vector<ObjectHandle> &fields)
{
    // The copy command works on the selection, so the fields have to become the selection for a
    // moment. Caret and anchor are kept apart from the fragment because selecting the fields can
    // move them.
    std::unique_ptr<TCompoundFragment> saved = CloneFragment(doc.Selection());
    const TTextPos caret = doc.Caret;
    const TTextPos anchor = doc.Anchor;
    SelectFields(doc, fields);
    ExecuteCommand(kCmdCopy);
    doc.Selection().CopyFrom(*saved);
    doc.Caret = caret;
    doc.Anchor = anchor;
    ReleaseFragment(std::move(saved));
}

void DeleteFields(TDoc &doc, const std::vector<ObjectHandle> &fields)
{
    SelectFields(doc, fields);
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    // Checked on the span of the whole selection before the text is changed. A refusal leaves the
    // text as it was, but the fields stay selected.
    if (RangeTouchesNoteEnd(doc, span)) {
        ShowInfoMessage(GetUIText(kTextTheLastParagraphMarkOfA));
        return;
    }
    RemoveSelectedAndDelete(doc, TRemoveFieldsRequest{fields});
}

bool FieldListCommandCarried(TCommandId id)
{
    return IsTocCommand(id) || IsIndexListCommand(id) || IsFieldAtCaretCommand(id) ||
           id == kCmdCopyHyperlink;
}

bool ExecuteFieldListCommand(TDoc &doc, TCommandId id)
{
    // Caught before the index test below, because RunOnFields has no case for these two ids. They
    // work on the first index of the document even when the selection touches a later one.
    if (id == kCmdModifyIndex || id == kCmdUpdateIndex) {
        RebuildFirstIndex(doc, id == kCmdModifyIndex);
        return true;
    }
    if (IsTocCommand(id))
        return RunOnFields(doc, id, SelectedFieldsOfType(doc, ftToc));
    if (IsIndexListCommand(id))
        return RunOnFields(doc, id, SelectedFieldsOfType(doc, ftIndex));
    if (IsFieldAtCaretCommand(id))
        return RunOnFields(doc, id, FieldsAtCaret(doc));
    if (id == kCmdCopyHyperlink)
        return RunOnFields(doc, id, SelectedHyperlinks(doc));
    return false;
}

// The result of Disable is returned as the answer. Where it follows ||, it is called only if the
// test before it failed, so an enabled command records no reason.
bool IsFieldListCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    TDoc &doc = *c.doc;
    if (IsTocCommand(id)) {
        const std::vector<ObjectHandle> tocs = SelectedFieldsOfType(doc, ftToc);
        if (tocs.empty())
            return c.Disable(kNoToc);
        if (id == kCmdUpdateEntireTableOfContents)
            return c.NoNotes();
        if (id == kCmdUpdatePageNumbersOnly)
            return TocHasPageNumbers(doc, tocs.front()) || c.Disable(kNoTocPageNumbers);
        return true;
    }
    if (IsIndexListCommand(id)) {
        if (SelectedFieldsOfType(doc, ftIndex).empty())
            return c.Disable(kNoIndex);
        // Only modifying and updating rebuild the index, so only they must also pass NoNotes.
        return (id != kCmdModifyIndex && id != kCmdUpdateIndex) || c.NoNotes();
    }
    if (id == kCmdCopyHyperlink)
        return !SelectedHyperlinks(doc).empty() || c.Disable(kNoHyperlink);
    // Reached by the commands for the field at the caret. Whether a field is there is not tested
    // here; without one the command simply does nothing.
    return c.NoShapes();
}
