/*
 * Switches the editing of header and footer texts on and off, moves it between texts and pages,
 * and inserts page numbers into them. EditHeaderFooter saves the body caret, creates absent texts
 * and hands over to SetEditedHeaderFooter, which the switch between header and footer and the step
 * to a neighbouring page use too. The state is kept in the document: EditedHeaderFooter is the
 * edited field, or kNoHandle when none is, EditedPage is its page, and EditedSavedCaret the
 * position to return to. Page number insertion enters this mode first and then changes the page
 * setup and the texts in separate undo steps.
 */
#include "editing/sections/HeaderFooterEditing.h"

#include "document/DocumentLayout.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CaretAndView.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/sections/HeaderFooterText.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/TextDeletion.h"
#include "layout/PageHeadersFooters.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"

#include <array>

namespace {

// The page, paginated up to it when it is not laid out yet; the last page when the
// document ends before it.
TPage *LaidOutPage(TDoc &doc, int32_t page)
{
    if (!PageAt(doc, page))
        Paginate(doc, PageCount(doc), page);
    if (TPage *found = PageAt(doc, page))
        return found;
    // The page returned here has another index than the one asked for, so a caller that needs
    // exactly that page must compare Index.
    return PageCount(doc) > 0 ? PageAt(doc, PageCount(doc) - 1) : nullptr;
}

void ShowCaret(TDoc &doc)
{
    if (!HasDocumentLayout())
        return;
    GetCaretAndView().LocatePosition(doc, doc.Caret);
    GetCaretAndView().ApplyCaretState(doc);
    GetCaretAndView().Repaint(doc);
}

void PlaceCaret(TDoc &doc, const TTextPos &pos)
{
    // Caret and anchor are set to the same position, so no selection remains from the old place.
    ResetFragment(doc.Selection());
    doc.Caret = pos;
    doc.Anchor = pos;
}

void Leave(TDoc &doc, const TTextPos *caret)
{
    {
        // The flag is limited to this block and is off again when ShowCaret repaints below.
        StateFlagScope leaving(doc, {sfNoSelectionRepaint});
        // The page's edit state is cleared while the handle is still known; the next statement
        // resets it.
        if (TPage *page = PageAt(doc, doc.EditedPage))
            ClearFieldEditState(*page, doc.EditedHeaderFooter);
        doc.EditedHeaderFooter = kNoHandle;
    }
    // A position passed by the caller replaces the one saved on entering.
    if (caret)
        doc.EditedSavedCaret = *caret;
    PlaceCaret(doc, doc.EditedSavedCaret);
    ShowCaret(doc);
}

// The first section's empty slots get empty texts, as one undo step.
void CreateMissingTexts(TDoc &doc)
{
    TSection &first = *doc.Sections().front();
    THeaderFooterSlots slots;
    // The slots are changed in a copy; the section itself gets them through ChangeSectionHeaders,
    // which makes the change part of the operation.
    std::copy(std::begin(first.HeaderFooter), std::end(first.HeaderFooter), slots.begin());
    const TTextPos caret = doc.Caret;
    doc.BeginGuardedEdit();
    BeginOperation(doc, onHeaderAndFooter);
    bool added = false;
    for (int slot = kHeaderFooterSlotCount - 1; slot >= 0; --slot) {
        if (slots[slot] == kNoHandle) {
            slots[slot] = InsertEmptyHeaderFooter(doc, slot);
            added = true;
        }
    }
    if (added)
        ChangeSectionHeaders(doc, first.Handle, slots);
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    doc.Caret = caret;
    // Nothing is committed when all slots were filled already, as the operation is then missing or
    // empty.
    if (operation && operation->Count() > 0 && doc.Window()) {
        CurrentPostActions(doc).Caret = caret;
        StateFlagScope steady(doc, {sfPlacingCaret});
        UpdateAfterEdit(doc);
        CommitOperation(doc, std::move(operation));
    }
    // Set once more because the update after the edit may have moved the caret.
    doc.Caret = caret;
    doc.EndGuardedEdit();
}

bool ShowsField(const TPage &page, ObjectHandle field)
{
    return field != kNoHandle && (page.HeaderField == field || page.FooterField == field);
}

} // namespace

void EditHeaderFooter(TDoc &doc, ObjectHandle field, int32_t page, const TTextPos *caret)
{
    // The call works as a toggle: while a text is being edited it ends the editing, whatever field
    // and page are passed.
    if (doc.EditedHeaderFooter != kNoHandle) {
        Leave(doc, caret);
        return;
    }
    // Saved before the steps below, which place the caret in the header or footer text.
    doc.EditedSavedCaret = doc.Caret;
    if (doc.PrintPreview())
        doc.SetPrintPreview(false);
    if (doc.ViewMode() != vmPrintLayout)
        doc.SetViewMode(vmPrintLayout);
    // Has to come before the choice of the text, since a page without header and footer fields
    // would leave nothing to edit.
    CreateMissingTexts(doc);
    SetEditedHeaderFooter(doc, field, page);
}

void SetEditedHeaderFooter(TDoc &doc, ObjectHandle field, int32_t page)
{
    StateFlagScope quiet(doc, {sfNoSelectionRepaint, sfNoScreenUpdate});
    if (doc.EditedHeaderFooter != kNoHandle) {
        if (TPage *old = PageAt(doc, doc.EditedPage))
            ClearFieldEditState(*old, doc.EditedHeaderFooter);
    }
    TPage *shown = LaidOutPage(doc, page);
    if (!shown)
        return;
    // Without a given field the page's header is taken, or its footer if it has no header.
    if (field == kNoHandle)
        field = shown->HeaderField != kNoHandle ? shown->HeaderField : shown->FooterField;
    TTextRange range;
    // A field that this page doesn't show, or that has no range, ends the editing instead of
    // leaving a stale handle.
    if (!ShowsField(*shown, field) || !GetFieldRange(doc, field, range)) {
        doc.EditedHeaderFooter = kNoHandle;
        return;
    }
    doc.EditedHeaderFooter = field;
    // The index comes from the page found, which is the last page when the requested one lies
    // beyond the end.
    doc.EditedPage = shown->Index;
    doc.CurrentPage = shown->Index;
    RefreshEditedHeaderFooter(doc);
    // The range is read again because the refresh updates fields inside the text and can shift its
    // bounds.
    if (GetFieldRange(doc, field, range)) {
        TTextPos start{};
        SetPos(range.Start.Par, 0, start);
        PlaceCaret(doc, start);
    }
    doc.RequestSpotlightRecentre();
    ShowCaret(doc);
}

void RefreshEditedHeaderFooter(TDoc &doc)
{
    const ObjectHandle field = doc.EditedHeaderFooter;
    if (field == kNoHandle)
        return;
    TPage *page = PageAt(doc, doc.EditedPage);
    TTextRange range;
    if (!page || !ShowsField(*page, field) || !GetFieldRange(doc, field, range)) {
        doc.EditedHeaderFooter = kNoHandle;
        return;
    }
    const TTextRange before = range;
    UpdatePageFields(doc, page->Index, range);
    TTextRange after;
    GetFieldRange(doc, field, after);
    // The caret stays where it is as long as the updated text still contains it. Only when the
    // bounds changed and the caret fell outside them does it go to the start of the text.
    const bool same = before.Start.Par == after.Start.Par && before.End.Par == after.End.Par &&
                      before.End.Offset == after.End.Offset;
    if (!same && !IsPosInRange(doc.Caret, after)) {
        TTextPos start{};
        SetPos(after.Start.Par, 0, start);
        PlaceCaret(doc, start);
    }
    // Comes after the field update, so that the page is laid out with the new field results.
    RelayoutForField(doc, *page, field);
}

bool EditingHeader(TDoc &doc)
{
    const TPage *page = PageAt(doc, doc.EditedPage);
    return page && page->HeaderField == doc.EditedHeaderFooter;
}

void SwitchHeaderFooter(TDoc &doc)
{
    const TPage *page = PageAt(doc, doc.EditedPage);
    if (!page || doc.EditedHeaderFooter == kNoHandle)
        return;
    // If the page has no text of the other kind, the current one stays edited.
    const ObjectHandle other = EditingHeader(doc) ? page->FooterField : page->HeaderField;
    if (other != kNoHandle)
        SetEditedHeaderFooter(doc, other, page->Index);
}

namespace {

// The page's index counted from its section's first page on it.
int32_t IndexInSection(TDoc &doc, const TPage &page)
{
    // A section's first page gives 0; page 5 of a section that starts on page 3 gives 2.
    int32_t index = 0;
    for (int32_t p = page.Index - 1; p >= 0; --p) {
        const TPage *before = PageAt(doc, p);
        if (!before || before->Section != page.Section)
            break;
        ++index;
    }
    return index;
}

// Only a section's first pages can carry a text of their own: the first page, and the
// second with different odd and even pages.
bool CanCarryOwnText(TDoc &doc, const TPage &page)
{
    const TPageSetup &setup = doc.PageSetupSectionOf(page.Section->FirstPar)->PageSetup;
    // With neither setting only index 0 passes, with one of them 0 and 1, with both 0 to 2. The
    // odd and even setting is read from the first section for the whole document, the first page
    // setting from the page's own section.
    const int32_t own = (setup.DifferentFirstPage ? 1 : 0) +
                        (doc.Sections().front()->PageSetup.DifferentOddEven ? 1 : 0);
    return IndexInSection(doc, page) <= own;
}

} // namespace

bool ShowNeighbourHeaderFooter(TDoc &doc, bool next)
{
    const TPage *current = PageAt(doc, doc.EditedPage);
    if (!current || doc.EditedHeaderFooter == kNoHandle)
        return false;
    const bool header = EditingHeader(doc);
    for (int32_t p = current->Index + (next ? 1 : -1); p >= 0; p += next ? 1 : -1) {
        const TPage *page = next ? LaidOutPage(doc, p) : PageAt(doc, p);
        // Going forward, LaidOutPage paginates as needed and returns the last page once the
        // document ends; the differing index then stops the search.
        if (!page || page->Index != p)
            return false;
        const ObjectHandle text = header ? page->HeaderField : page->FooterField;
        // The same field counts as another text when its page belongs to a different section.
        const bool other = text != doc.EditedHeaderFooter || page->Section != current->Section;
        if (text != kNoHandle && other && CanCarryOwnText(doc, *page)) {
            SetEditedHeaderFooter(doc, text, p);
            return true;
        }
    }
    return false;
}

namespace {

constexpr std::array<int, 3> kHeaderSlots = {hfEvenHeader, hfOddHeader, hfFirstHeader};
constexpr std::array<int, 3> kFooterSlots = {hfEvenFooter, hfOddFooter, hfFirstFooter};

// A PAGE field that reaches to the paragraph's last character (before its mark).
bool EndsWithPageField(TDoc &doc, int32_t par)
{
    const TPar &text = *doc.ParagraphAt(par);
    // The field's last shown character is the one before the paragraph mark.
    TTextPos last{};
    // The length includes the mark: in a paragraph of length 6 the mark is at 5 and the last shown
    // character at 4, so the field's end must reach at least 5. Needs a length above 1, which
    // OnlyPageNumbers checks before calling.
    SetPos(par, text.Length() - 2, last);
    TTextRange range;
    const ObjectHandle field = FindField(doc, last, &range, fkCode, ftPage, nullptr);
    return field != kNoHandle && range.End.Par == par && range.End.Offset >= text.Length() - 1;
}

// Every paragraph longer than one character of the kind's texts ends in a PAGE field.
bool OnlyPageNumbers(TDoc &doc, const std::array<int, 3> &slots)
{
    for (const TSection *section : doc.Sections()) {
        for (int slot : slots) {
            TTextRange range;
            if (section->HeaderFooter[slot] == kNoHandle ||
                !GetFieldRange(doc, section->HeaderFooter[slot], range))
                continue;
            for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
                if (doc.ParagraphAt(p)->Length() > 1 && !EndsWithPageField(doc, p))
                    return false;
            }
        }
    }
    return true;
}

void EmptySlotTexts(TDoc &doc, const std::array<int, 3> &slots)
{
    for (const TSection *section : doc.Sections()) {
        for (int slot : slots) {
            TTextRange range;
            if (section->HeaderFooter[slot] == kNoHandle ||
                !GetFieldRange(doc, section->HeaderFooter[slot], range))
                continue;
            // Each paragraph loses its characters but keeps its mark, so the number of paragraphs
            // and the field around them remain. A length of 1 means there is only the mark.
            for (int32_t p = range.End.Par; p >= range.Start.Par; --p) {
                const int32_t length = doc.ParagraphAt(p)->Length();
                if (length <= 1)
                    continue;
                TTextPos start{};
                TTextPos end{};
                SetPos(p, 0, start);
                SetPos(p, length - 1, end);
                DeleteText(doc, nullptr, start, end, 0);
            }
        }
    }
}

uint8_t AlignmentOf(const TPageNumberChoice &choice, int slot)
{
    // Inside is left on odd pages and right on even ones, outside the reverse: paOutside gives
    // paRight for hfOddFooter and paLeft for hfEvenFooter. The first-page slots would count as
    // even here, but they get no number with these two alignments.
    const bool odd = slot == hfOddHeader || slot == hfOddFooter;
    switch (choice.Alignment) {
    case paInside:
        return odd ? paLeft : paRight;
    case paOutside:
        return odd ? paRight : paLeft;
    default:
        return choice.Alignment;
    }
}

void InsertNumber(TDoc &doc, ObjectHandle text, uint8_t alignment)
{
    TTextRange range;
    if (text == kNoHandle || !GetFieldRange(doc, text, range))
        return;
    PlaceCaret(doc, range.Start);
    InsertFieldOfKind(doc, ftPage, {});
    TParAttrs attrs = AllUnsetParAttrs();
    attrs.Alignment = alignment;
    // The range is read again, as the inserted field has made the text longer; only the alignment
    // is set in it.
    if (GetFieldRange(doc, text, range))
        FormatParagraphs(doc, nullptr, &range, attrs);
}

void SetPageSetupBytes(TDoc &doc, const TPageNumberChoice &choice)
{
    TPageSetup change{};
    // Starts from a cleared setup so that only the two switches set below are changed, not sizes
    // or margins.
    ClearPageSetup(change);
    const bool sided = choice.Alignment == paInside || choice.Alignment == paOutside;
    change.DifferentOddEven = sided ? 1 : 0;
    // Without a number on the first page, that page gets a text of its own, which is emptied and
    // receives none.
    change.DifferentFirstPage = choice.OnFirstPage ? 0 : 1;
    TTextRange main;
    MakeRange(0, 0, doc.MainCount() - 1, doc.ParagraphAt(doc.MainCount() - 1)->Length(), main);
    ChangePageSettings(doc, change, main);
}

// Runs step under the Page Numbers undo name, chained to the operation before it.
template <class Step> void RunChainedStep(TDoc &doc, Step &&step)
{
    BeginOperation(doc, onPageNumbers);
    step();
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    if (!operation || operation->Count() == 0 || !doc.Window())
        return;
    UpdateAfterEdit(doc);
    // The flag must be set before the operation is moved into the commit, and it needs an earlier
    // operation to chain to.
    if (doc.History().Count() > 0)
        operation->Flags |= ofChained;
    CommitOperation(doc, std::move(operation));
}

} // namespace

PageNumberResult InsertPageNumberFields(TDoc &doc, PageNumberQuestions &questions)
{
    TPageNumberChoice choice;
    if (!questions.Ask(choice))
        return PageNumberResult::Cancelled;
    const std::array<int, 3> &slots = choice.Top ? kHeaderSlots : kFooterSlots;
    // Checked before anything is changed, because EmptySlotTexts later deletes what these texts
    // hold.
    if (!OnlyPageNumbers(doc, slots))
        return PageNumberResult::Refused;
    if (doc.EditedHeaderFooter == kNoHandle)
        EditHeaderFooter(doc, kNoHandle, doc.CurrentPage, nullptr);
    doc.BeginGuardedEdit();
    RunChainedStep(doc, [&] { SetPageSetupBytes(doc, choice); });
    // The edited text is brought to the chosen kind, so the user ends up in the header or footer
    // that gets the numbers.
    if (EditingHeader(doc) != choice.Top)
        SwitchHeaderFooter(doc);
    const TSection &first = *doc.Sections().front();
    RunChainedStep(doc, [&] {
        // Emptying comes first, so that a repeated insertion replaces the former number instead of
        // adding a second one.
        EmptySlotTexts(doc, slots);
        const bool sided = choice.Alignment == paInside || choice.Alignment == paOutside;
        const int odd = choice.Top ? hfOddHeader : hfOddFooter;
        const int even = choice.Top ? hfEvenHeader : hfEvenFooter;
        const int firstPage = choice.Top ? hfFirstHeader : hfFirstFooter;
        for (int slot : {odd, even})
            InsertNumber(doc, first.HeaderFooter[slot], AlignmentOf(choice, slot));
        if (choice.OnFirstPage && !sided)
            InsertNumber(doc, first.HeaderFooter[firstPage], AlignmentOf(choice, firstPage));
    });
    doc.EndGuardedEdit();
    // Runs after both steps, so the edited page is laid out with the new number and the caret is
    // moved if its text no longer contains it.
    RefreshEditedHeaderFooter(doc);
    return PageNumberResult::Inserted;
}
