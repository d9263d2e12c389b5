#include "app/commands/edit/DeleteCommands.h"

#include "app/core/TCommandManager.h"
#include "document/EditOptions.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/TOperation.h"
#include "document/words/WordUnits.h"
#include "docwindow/CaretLine.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextDeletion.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/lines/TLine.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t kDeleteForwards = 0x0100;
constexpr int32_t kDeleteOneBackwards = 0x0800;
constexpr int32_t kAdjustSpaces = 0x0040;
// The AutoCorrect option that aligns a table joined to the one above.
constexpr int32_t kAutocorrectAlignTables = 0x800;

// A note's closing mark goes only with the note, when its reference leaves the main text.
void TellNoteEndStays()
{
    ShowInfoMessage(GetUIText(kTextTheLastParagraphMarkOfA));
}

// True after telling the user why nothing is deleted.
bool RefusedAtNoteEnd(TDoc &doc, const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i)
        if (RangeTouchesNoteEnd(doc, *fragment.GetRange(i))) {
            TellNoteEndStays();
            return true;
        }
    return false;
}

bool RefusedAtNoteEnd(TDoc &doc, const TTextPos &start, const TTextPos &end)
{
    std::unique_ptr<TCompoundFragment> range = FragmentFromRange({start, end});
    const bool refused = RefusedAtNoteEnd(doc, *range);
    ReleaseFragment(std::move(range));
    return refused;
}

// The undo history groups one-character deletions like typed characters: a run of them
// inside a word, or a space before it, undoes as one step.
uint8_t DeletedCharUndoFlags(char16_t ch)
{
    if (ch == u' ' || ch == scLineBreak)
        return ofTypedSpace | ofTypingKind;
    return ch > u' ' ? ofTypedChar | ofTypingKind : ofTypingKind;
}

void PerformDelete(TDoc &doc, TTextPos start, TTextPos end, int32_t flags)
{
    Perform(doc, TDeleteTextRequest{.Start = start, .End = end, .Flags = flags});
}

void DeleteRange(TDoc &doc, TTextPos start, TTextPos end, int32_t flags)
{
    if (!RefusedAtNoteEnd(doc, start, end))
        PerformDelete(doc, start, end, flags);
}

// The one character at start (a joining paragraph mark included).
void DeleteOneChar(TDoc &doc, TTextPos start, TTextPos end, int32_t flags)
{
    if (IsNoteEndPos(doc, start)) {
        TellNoteEndStays();
        return;
    }
    const char16_t ch = doc.ParagraphAt(start.Par)->CharAt(start.Offset);
    const TOperation *before = doc.History().UndoEntry();
    PerformDelete(doc, start, end, flags);
    TOperation *recorded = doc.History().UndoEntry();
    if (recorded != nullptr && recorded != before)
        recorded->Flags |= DeletedCharUndoFlags(ch);
}

void DeleteSelection(TDoc &doc, int32_t flags)
{
    if (RefusedAtNoteEnd(doc, doc.Selection()))
        return;
    Perform(doc, TDeleteTextRequest{.Fragment = &doc.Selection(), .Flags = flags});
}

void DeleteForward(TDoc &doc)
{
    if (HasSelection(doc)) {
        DeleteSelection(doc, kDeleteForwards);
        return;
    }
    const TTextPos start = doc.Caret;
    TTextPos end = start;
    ++end.Offset;
    DeleteOneChar(doc, start, end, kDeleteForwards);
}

// Cells, rows or columns selected in one table; text selected inside one cell is deleted as
// text.
bool CellsSelected(const TDoc &doc)
{
    if (!HasSelection(doc) || !IsSelectionInOneTable(doc))
        return false;
    const TCompoundFragment &selection = doc.Selection();
    return !InSameCell(doc, selection.GetRange(0)->Start.Par, selection.Active()->End.Par) ||
           IsRowEndPar(doc, selection.Active()->End.Par);
}

void DeleteBackward(TDoc &doc)
{
    if (CellsSelected(doc)) {
        GetCommandManager().Execute(kCmdDeleteCells);
        return;
    }
    if (HasSelection(doc)) {
        DeleteSelection(doc, 0);
        return;
    }
    TTextPos end = doc.Caret;
    TTextPos start = end;
    if (end.Offset > 0) {
        --start.Offset;
        DeleteOneChar(doc, start, end, kDeleteOneBackwards);
        return;
    }
    // At a paragraph start the previous paragraph's mark goes: the two join.
    if (end.Par == doc.StoryFirstPar(doc.StoryOfPar(end.Par)))
        return;
    start.Par = end.Par - 1;
    start.Offset = doc.ParagraphAt(start.Par)->Length() - 1;
    DeleteOneChar(doc, start, end, kDeleteOneBackwards);
}

// The start of a single selected range, else the caret; a selection gives way to the
// caret at its start.
TTextPos TakeReferencePosition(TDoc &doc)
{
    const TTextPos p = SelectionStartOrCaret(doc);
    if (HasSelection(doc)) {
        DocSelection(doc).SetSelection(p.Par, p.Offset, p.Par, p.Offset, 0);
        doc.Caret = p;
    }
    return p;
}

int32_t SmartFlags()
{
    return (GetEditOptions().EditFlags() & kEditFlagSmartCutPaste) ? kAdjustSpaces : 0;
}

void DeleteWord(TDoc &doc, TCommandId id)
{
    const TTextPos p = TakeReferencePosition(doc);
    DocSelection selection(doc);
    WordUnits words(doc, &selection.Collapsed);
    if (id == kCmdDeletePreviousWord) {
        const TTextPos q = words.PrevWordStart(p);
        if (ComparePos(q, p) < 0)
            DeleteRange(doc, q, p, SmartFlags());
        return;
    }
    const TTextPos q = words.NextWordStart(p);
    if (ComparePos(p, q) < 0)
        DeleteRange(doc, p, q, kDeleteForwards | SmartFlags());
}

void DeleteInLine(TDoc &doc, TCommandId id)
{
    TTextPos p = TakeReferencePosition(doc);
    const TLine *line = LaidOutLineAt(doc, p);
    if (line == nullptr)
        return;
    TTextPos start = p;
    TTextPos end = p;
    start.Offset = line->StartOffset;
    end.Offset = line->StartOffset + line->Length;
    // Up to the line's end leaves the paragraph mark or the break that ends it.
    if (id == kCmdDeleteToEndOfLine && (line->IsLastOfPar() || line->EndsWithBreak()))
        --end.Offset;
    if (id == kCmdDeleteToBeginningOfLine)
        end = p;
    if (id == kCmdDeleteToEndOfLine)
        start = p;
    if (ComparePos(start, end) < 0)
        DeleteRange(doc, start, end, kDeleteForwards | SmartFlags());
}

// Delete at the start of an empty paragraph between two tables: the tables may join.
bool EmptyParBeforeTable(const TDoc &doc)
{
    const int32_t i = doc.Caret.Par;
    const TStoryPart story = doc.StoryOfPar(i);
    return !HasSelection(doc) && doc.Caret.Offset == 0 && i > doc.StoryFirstPar(story) &&
           i < doc.StoryLastPar(story) && doc.ParagraphAt(i)->Length() == 1 &&
           !IsParInTable(doc, i) && IsParInTable(doc, i - 1) && IsParInTable(doc, i + 1);
}

// Backspace at a table's start after an empty paragraph that follows another table.
bool EmptyParAfterTable(const TDoc &doc)
{
    const int32_t i = doc.Caret.Par;
    return !HasSelection(doc) && doc.Caret.Offset == 0 && IsParInTable(doc, i) &&
           i > doc.StoryFirstPar(doc.StoryOfPar(i)) + 1 && doc.ParagraphAt(i - 1)->Length() == 1 &&
           !IsParInTable(doc, i - 1) && IsParInTable(doc, i - 2);
}

// A table that now follows another directly is aligned to it, when AutoCorrect does so.
void AlignJoinedTables(TDoc &doc)
{
    int32_t i = doc.Caret.Par;
    if ((GetOptionsHolder().Autocorrect.Flags & kAutocorrectAlignTables) == 0 ||
        HasSelection(doc) || doc.Caret.Offset != 0 || i <= 0 || !IsParInTable(doc, i) ||
        !IsParInTable(doc, i - 1))
        return;
    TTextRange row;
    GetRowRange(doc, i, row);
    if (row.Start.Par == i)
        Perform(doc, TAdjustTableAboveCaretRequest{i});
}

} // namespace

bool ExecuteDeleteCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdDelete: {
        const bool betweenTables = EmptyParBeforeTable(doc);
        DeleteForward(doc);
        if (betweenTables)
            AlignJoinedTables(doc);
        return true;
    }
    case kCmdDeleteSelectionCharacterBeforeCursor: {
        const bool betweenTables = EmptyParAfterTable(doc);
        DeleteBackward(doc);
        if (betweenTables)
            AlignJoinedTables(doc);
        return true;
    }
    case kCmdDeletePreviousWord:
    case kCmdDeleteNextWord:
        DeleteWord(doc, id);
        return true;
    case kCmdDeleteCurrentLine:
    case kCmdDeleteToBeginningOfLine:
    case kCmdDeleteToEndOfLine:
        DeleteInLine(doc, id);
        return true;
    default:
        return false;
    }
}
