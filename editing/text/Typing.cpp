/*
 * Types and inserts text at the caret or over the selection. Both entry points first let
 * PrepareSelectionForTyping reduce the selection to something that can be replaced; what remains
 * goes to the range replacement, and a bare caret is moved out of merged cells before the
 * insertion. Typing then applies overtype and the effects of Enter, which depend on where the
 * insertion left the caret. For a selection of several ranges, ClearSelectionBeforeTyping marks
 * the ranges with empty fields and deletes their text, so that typing can repeat there. Overtype
 * is one switch shared by all documents.
 */
#include "editing/text/Typing.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/TextUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/lists/ListOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/text/PendingFormat.h"
#include "editing/text/RangeMarkers.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/TextReplacement.h"

#include <string>

namespace {

constexpr char16_t kEnter = u'\r';

bool &OvertypeSwitch()
{
    static bool on = false;
    return on;
}

void CollapseToActiveEnd(TDoc &doc)
{
    // The caret is set first because the reset discards the range it is read from.
    doc.Caret = doc.Selection().Active()->End;
    ResetFragment(doc.Selection());
}

// A whole selected cell keeps its cell mark.
void ExcludeCellMark(TDoc &doc, TTextRange &range)
{
    TTextRange cell;
    GetCellRange(doc, range.Start.Par, cell);
    // Only a range that matches the cell exactly includes the mark; a partial one is left alone.
    if (!RangesEqual(cell, range))
        return;
    --range.End.Offset;
    // The last paragraph of the cell held only its mark, so the end goes back to the paragraph
    // before. With paragraphs 4 and 5 and an empty 5, the end 5:1 becomes 5:0 and then the end of
    // 4.
    if (!IsRangeEmpty(range) && range.End.Offset == 0)
        SetPosAtParEnd(doc, range.End, range.End.Par - 1);
    // An empty cell has nothing left to replace, so typing goes on with a bare caret at its start.
    if (IsRangeEmpty(range)) {
        doc.Caret = range.Start;
        ResetFragment(doc.Selection());
    } else {
        doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par,
                                 range.End.Offset);
    }
}

// Leaves a row's end paragraph, which holds only its row mark (text typed there would be
// lost on the next read), and cells merged into their neighbour, paragraph by paragraph.
void LeaveMergedCells(TDoc &doc)
{
    MoveCaretOffRowEnd(doc);
    // The first test makes sure there is a next paragraph to step to.
    while (doc.Caret.Par + 1 < doc.ParagraphCount() && IsParInTable(doc, doc.Caret.Par) &&
           GetTextEditSeams().IsMergedAwayCell(doc, doc.Caret.Par))
        MakeParStartPos(doc.Caret.Par + 1, doc.Caret);
}

bool IsSingleUnit(const TMemory &text)
{
    // The size is in bytes, so this is one UTF-16 unit. CR LF or a surrogate pair does not count.
    return text.Size() == 2;
}

char16_t FirstUnit(const TMemory &text)
{
    // An empty text gives 0, which is neither Enter nor a character that overtypes.
    return text.Size() >= 2 ? UnitAt(text.Data(), 0) : 0;
}

void OvertypeAfterTyping(TDoc &doc, const TMemory &text, int32_t flags)
{
    char16_t unit = FirstUnit(text);
    // Tab and units from 0x20 up overtype; Enter and other control units do not.
    if (!OvertypeSwitch() || !IsSingleUnit(text) || (unit != u'\t' && unit < 0x20) ||
        doc.StateFlag(sfRevoveZeduPaste))
        return;
    TTextPos caret = doc.Caret;
    // The length counts the paragraph mark, which must survive. In a paragraph of length 6, a
    // caret at 4 removes the unit there, and a caret at 5 stands at the mark and removes nothing.
    if (caret.Offset >= doc.ParagraphAt(caret.Par)->Length() - 1)
        return;
    DeleteText(doc, nullptr, caret, {caret.Par, caret.Offset + 1}, flags);
}

// Enter at the end of a paragraph: the new paragraph takes its style's next
// style; an empty list item before it ends the list.
void AfterEnter(TDoc &doc)
{
    const TTextPos caret = doc.Caret;
    TPar &par = *doc.ParagraphAt(caret.Par);
    // After Enter behind the last character, the caret is at 0 in a paragraph of length 1 and the
    // test passes. After Enter in the middle of text, the rest follows the caret and nothing more
    // is done.
    if (caret.Offset != par.Length() - 1)
        return;
    const TStyle *style = par.GetStyle();
    int32_t own = par.Attrs().Style;
    // A style that is its own next style, or whose next style does not exist, changes nothing.
    if (style && style->Next != own && doc.StyleAt(style->Next)) {
        TTextRange range;
        MakeParRange(doc, range, caret.Par);
        ApplyStyle(doc, nullptr, &range, style->Next, 1, nullptr, nullptr);
        doc.SetStateFlag(sfKeepCommonCharFormat, false);
    }
    if (caret.Par == 0)
        return;
    const TPar &before = *doc.ParagraphAt(caret.Par - 1);
    // Length 1 means that the paragraph holds only its mark, so the list item before is empty.
    if (before.Attrs().List == 0 || before.Length() != 1)
        return;
    // RemoveListFormatting gets no range and works on the document's selection, so one is set for
    // the call. Both resets below are needed: one clears it now, the other keeps the update from
    // selecting it.
    doc.Selection().SetRange(caret.Par - 1, 0, caret.Par, 0);
    RemoveListFormatting(doc);
    ResetFragment(doc.Selection());
    ResetFragment(*CurrentPostActions(doc).Selection);
    doc.SetStateFlag(sfKeepCommonCharFormat, true);
}

// Marks where each cleared range was, last first, so that typing can repeat
// there.
void PlaceRangeMarkers(TDoc &doc, const TCompoundFragment &fragment)
{
    // Markers of an earlier selection go first, so that only one set remains in the document.
    for (ObjectHandle handle : CollectRangeMarkers(doc)) {
        const FieldPlace *place = doc.FieldRegistry().FindPlace(handle);
        if (!place)
            continue;
        auto record = std::make_unique<TInsDelFieldOperation>(&doc, handle, true);
        record->Begin = place->Begin;
        record->End = place->End;
        RunSubOperation(std::move(record));
    }
    // Going backwards, a new marker does not shift the starts of the ranges still to be marked.
    for (int32_t i = fragment.Count() - 1; i >= 0; --i) {
        auto field = std::make_unique<TField>(fkCode);
        std::string number = std::to_string(i);
        // The code is the lead character and the index of the range, so the third range gets the
        // lead and 2.
        field->CodeText =
            WideString(1, kRangeMarkerLead) + WideString(number.begin(), number.end());
        ObjectHandle handle = doc.AddField(std::move(field));
        auto record = std::make_unique<TInsDelFieldOperation>(&doc, handle, false);
        record->Begin = record->End = fragment.GetRange(i)->Start;
        record->CodesBeforeEnd = 1; // an empty field: the end code right after the begin
        RunSubOperation(std::move(record));
    }
}

} // namespace

bool OvertypeMode()
{
    return OvertypeSwitch();
}

void SetOvertypeMode(bool on)
{
    OvertypeSwitch() = on;
}

void UpdateTypingFormatAtCaret(TDoc &doc)
{
    UpdateTypingFormat(doc, doc.TypingFormat, doc.Caret, 0);
    // Has to come second, as it works on the Typing format the line before has filled.
    FillFromPendingFormat(doc, doc.TypingFormat.Typing);
}

void PrepareSelectionForTyping(TDoc &doc)
{
    TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return;
    if (selection.Count() > 1 || RangeTouchesNoteEnd(doc, *selection.Active())) {
        CollapseToActiveEnd(doc);
        return;
    }
    TTextRange range = *selection.Active();
    // A range reaching over several cells, or partly out of the table, is not trimmed.
    if (!doc.StateFlag(sfTypeOverCellMarks) && IsParInTable(doc, range.Start.Par) &&
        InSameCell(doc, range.Start.Par, range.End.Par))
        ExcludeCellMark(doc, range);
}

void InsertTextAtCaret(TDoc &doc, const TMemory &text, int32_t parEnds, int32_t flags)
{
    PrepareSelectionForTyping(doc);
    // Tested again because the preparation may have collapsed or shortened the selection.
    if (!IsFragmentEmpty(&doc.Selection())) {
        TTextRange range = *doc.Selection().Active();
        ReplaceRangeWithFragment(doc, range.Start, range.End, text, parEnds, flags);
        return;
    }
    LeaveMergedCells(doc);
    InsertFragment(doc, text, doc.Caret, parEnds, doc.StoryOfPar(doc.Caret.Par), flags);
}

void TypeText(TDoc &doc, const TMemory &text, int32_t flags)
{
    PrepareSelectionForTyping(doc);
    if (!IsFragmentEmpty(&doc.Selection())) {
        TTextRange range = *doc.Selection().Active();
        ReplaceRangeWithText(doc, range.Start, range.End, text, flags);
        // Returning here also keeps overtype from deleting one more character after the replaced
        // selection.
        return;
    }
    LeaveMergedCells(doc);
    // Read at the final caret, since leaving a merged cell may have moved it to text with another
    // format.
    UpdateTypingFormatAtCaret(doc);
    InsertFormattedFragment(doc, text, doc.Caret, flags);
    // Runs after the insertion, so the caret is behind the typed character and the one deleted is
    // the next old one.
    OvertypeAfterTyping(doc, text, flags);
    if (IsSingleUnit(text) && FirstUnit(text) == kEnter)
        AfterEnter(doc);
}

void ClearSelectionBeforeTyping(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> fragment;
    bool inTable = IsSelectionInOneTable(doc);
    if (inTable) {
        // In a table the work is done on whole cells, and ranges in one cell are joined so that it
        // is not handled twice.
        fragment = SelectTableCells(doc, doc.Selection());
        JoinRangesInSameCell(doc, *fragment);
    } else {
        fragment = CloneFragment(doc.Selection());
    }
    StateFlagScope scope(doc,
                         inTable ? std::initializer_list<TStateFlag>{sfDeleting}
                                 : std::initializer_list<TStateFlag>{},
                         inTable ? std::initializer_list<TStateFlag>{}
                                 : std::initializer_list<TStateFlag>{sfDeleting});
    // The markers are placed while the starts of the ranges still match the text, so before the
    // deletion.
    if (!IsFragmentEmpty(fragment.get()))
        PlaceRangeMarkers(doc, *fragment);
    DeleteText(doc, fragment.get(), {}, {}, 0);
    RunSubOperation(std::make_unique<TDeactivate_OvertypeMulSelection_Operation>(&doc));
    ReleaseFragment(std::move(fragment));
}

int32_t GetCaretLanguage(TDoc &doc)
{
    int32_t language = doc.SelectionCharFormat[caLanguage];
    // The format of the selection has no single language, so the text at the caret, or at the
    // start of the active range, decides.
    if (language != kUnsetCharAttr)
        return language;
    TTextPos at = IsFragmentEmpty(&doc.Selection()) ? doc.Caret : doc.Selection().Active()->Start;
    TCharAttrs attrs;
    GetParCharFormatAt(doc, at.Par, at.Offset + 1, attrs);
    return attrs[caLanguage];
}
