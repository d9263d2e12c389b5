/*
 * Moves whole paragraphs or table rows one step up or down within their story. MoveParagraphs gets
 * the widened block, checks whether it may move, works out the target index, runs a
 * TMoveParsOperation and then restores the selection or caret and has the table rows repaired.
 * MoveParagraphBlock and ReplaceSpecialChar are thin wrappers that build a record from the
 * caller's values and run it as a suboperation.
 */
#include "editing/paragraphs/ParagraphMove.h"

#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TextUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/notes/NoteOrder.h"
#include "editing/paragraphs/TMoveParsOperation.h"
#include "editing/text/TextEditSeams.h"
#include "embedded/UITextIds.h"

#include <vector>

namespace {

// A range's paragraphs, the end paragraph left out when the range stops at its
// start.
void WholeParagraphs(const TTextRange &range, int32_t &first, int32_t &last)
{
    first = range.Start.Par;
    last = range.End.Par;
    if (last > first && range.End.Offset == 0)
        --last;
}

bool EndsSection(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->GetSectionAtEnd() != kNoHandle;
}

// The target index, or -1 when the move is refused without a message.
int32_t MoveTarget(const TDoc &doc, int32_t first, int32_t last, bool up)
{
    auto story = doc.StoryOfPar(first);
    int32_t storyFirst = doc.StoryFirstPar(story);
    int32_t storyLast = doc.StoryLastPar(story);
    if (up) {
        // Moving up is also refused when the block holds the story's last paragraph and a table or
        // section end stands before it, since that paragraph would then become the last of the
        // story.
        if (first == storyFirst ||
            (last == storyLast && (IsParInTable(doc, first - 1) || EndsSection(doc, first - 1))))
            return -1;
        int32_t target = first - 1;
        // A table row is passed as a unit, so the target is the row's first paragraph and never a
        // place inside it.
        if (IsParInTable(doc, target)) {
            TTextRange row;
            GetRowRange(doc, target, row);
            target = row.Start.Par;
        }
        return target;
    }
    if (last >= storyLast)
        return -1;
    // The target is the paragraph the block is put before, counted before the move: block 3..4
    // moving down past 5 gets target 6. One past the story's last paragraph is therefore still
    // allowed.
    int32_t target = last + 2;
    if (IsParInTable(doc, last + 1)) {
        TTextRange row;
        GetRowRange(doc, last + 1, row);
        target = row.End.Par + 1;
    }
    return target > storyLast + 1 ? -1 : target;
}

// The text of the refusal the user hears of; 0 when the move may go on.
int32_t RefusalTextId(TDoc &doc, const TCompoundFragment &block)
{
    switch (doc.StoryOfPar(block.GetRange(0)->Start.Par)) {
    case spFootnotes:
    case spEndnotes:
        return kTextThisOperationIsNotPossibleOnFootnotes;
    case spHeadersFooters:
        return kTextThisOperationIsNotPossibleOnHeaders;
    default:
        break;
    }
    // A block in several pieces has no single source range, so it is refused, with a text that
    // depends on whether it lies in one table.
    if (block.Count() > 1)
        return IsSelectionInOneTable(doc) ? kTextThisOperationIsNotPossibleOnTables
                                          : kTextCurrentlyANumberOfNonContiguous;
    return 0;
}

// True when the move may go on; otherwise the user is told why not.
bool MayMove(TDoc &doc, const TCompoundFragment &block)
{
    const int32_t refusal = RefusalTextId(doc, block);
    if (refusal != 0)
        GetOperationMessages().ShowInfoMessage(refusal);
    return refusal == 0;
}

} // namespace

std::unique_ptr<TCompoundFragment> GetParagraphsToMove(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> block = SelectionOrCaretPar(doc);
    bool inTable = IsSelectionInOneTable(doc);
    for (int32_t i = 0; i < block->Count(); ++i) {
        TTextRange &range = *block->GetRange(i);
        int32_t first = 0;
        int32_t last = 0;
        WholeParagraphs(range, first, last);
        if (inTable) {
            TTextRange startRow;
            TTextRange endRow;
            GetRowRange(doc, first, startRow);
            GetRowRange(doc, last, endRow);
            // Only a range that starts and ends in the same row is widened to that row. Ranges in
            // several cells of a row then become equal, which is why the block is normalized after
            // the loop.
            if (startRow.Start.Par == endRow.Start.Par) {
                first = startRow.Start.Par;
                last = startRow.End.Par;
            }
        }
        TTextPos end{};
        SetPosAtParEnd(doc, end, last);
        range.Start = {first, 0};
        range.End = end;
    }
    block->Normalize();
    return block;
}

void MoveParagraphs(TDoc &doc, int32_t direction)
{
    std::unique_ptr<TCompoundFragment> block = GetParagraphsToMove(doc);
    // The message is shown here, before any target is looked for; a move that merely has nowhere
    // to go ends silently below.
    bool movable = MayMove(doc, *block);
    int32_t first = 0;
    int32_t last = 0;
    WholeParagraphs(*block->GetRange(0), first, last);
    ReleaseFragment(std::move(block));
    bool up = direction < 0;
    int32_t target = movable ? MoveTarget(doc, first, last, up) : -1;
    if (target < 0)
        return;
    // This must be read before the record runs, because afterwards index first may hold another
    // paragraph. A moved table row ends up selected even if there was only a caret.
    bool selected = !IsFragmentEmpty(&doc.Selection()) || IsParInTable(doc, first);
    int32_t count = last - first + 1;
    auto record = std::make_unique<TMoveParsOperation>(&doc);
    record->Source = first;
    record->Count = count;
    record->Target = target;
    record->Execute();
    // Execute leaves the block's new first index in Source; it has to be read before the record is
    // handed over.
    int32_t newFirst = record->Source;
    AddSubOperation(doc, std::move(record));
    int32_t newLast = newFirst + count - 1;
    if (selected) {
        TTextPos end{};
        SetPosAtParEnd(doc, end, newLast);
        doc.Selection().SetRange(newFirst, 0, end.Par, end.Offset);
        doc.Caret = up ? TTextPos{newFirst, 0} : end;
        doc.SetStateFlag(sfKeepCaretOnScroll, true);
    } else {
        // Only the paragraph index changes, so the caret keeps its offset within the moved text.
        doc.Caret.Par = newFirst;
    }
    doc.SetStateFlag(sfScrollCaretTwoHeights, true);
    SaveSelectionForUpdate(doc);
    std::vector<int32_t> rows;
    // The rows at the target and at both ends of the moved block may have been affected; places
    // outside tables are skipped.
    for (int32_t par : {target, newLast, newFirst}) {
        if (IsParInTable(doc, par))
            rows.push_back(par);
    }
    GetTextEditSeams().RepairTableRows(doc, rows);
}

void MoveParagraphBlock(TDoc &doc, int32_t first, int32_t last, int32_t target)
{
    // None of the refusals of MoveParagraphs apply here, so the caller must pass a block and a
    // target that suit each other.
    auto record = std::make_unique<TMoveParsOperation>(&doc);
    record->Source = first;
    record->Count = last - first + 1;
    record->Target = target;
    record->Flags = 1;
    RunSubOperation(std::move(record));
    ReorderNotes(doc);
}

void ReplaceSpecialChar(TDoc &doc, int32_t par, int32_t offset, uint8_t kind)
{
    auto record = std::make_unique<TFastReplaceTextOperation2>(&doc);
    record->Par = par;
    record->Offset = offset;
    record->Kind = kind;
    RunSubOperation(std::move(record));
}
