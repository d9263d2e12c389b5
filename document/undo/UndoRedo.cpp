/*
 * Records, undoes and redoes document changes. BeginOperation pushes an operation holding the
 * state before, sub-operations collect in it, EndOperationLevel pops it, and CommitOperation adds
 * the state after and appends it to the history. Undo and redo ask the history for a step length,
 * run that many entries, and leave the update and the modified flags to FinishStep. The selection,
 * caret and first page to paginate are gathered in the current post-actions record for that
 * update.
 */
#include "document/undo/UndoRedo.h"

#include "document/EditFollowUps.h"
#include "document/EditOptions.h"
#include "document/InterfaceUpdates.h"
#include "document/MainWindowUpdates.h"
#include "document/OperationProgress.h"
#include "document/PostEditLayout.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/fields/FieldRoutines.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/EditingViewStates.h"
#include "embedded/UITextIds.h"

namespace {

std::unique_ptr<TCompoundFragment> CopyOfSelection(const TDoc &doc)
{
    if (IsFragmentEmpty(&doc.Selection()))
        return nullptr;
    return CloneFragment(doc.Selection());
}

void SetPostSelection(TDoc &doc, const TCompoundFragment *selection, const TTextPos &caret)
{
    TPostActions &actions = CurrentPostActions(doc);
    if (selection)
        actions.Selection->Assign(*selection);
    else
        ResetFragment(*actions.Selection);
    actions.Caret = caret;
}

bool IsTyping(const TOperation &operation)
{
    return operation.Flags & (ofTypedChar | ofTypedSpace);
}

bool GroupTyping()
{
    return GetEditOptions().EditFlags() & kEditFlagGroupTyping;
}

// After the entries of one step ran: the update, and the modified state from the markers.
void FinishStep(TDoc &doc, const TOperation *last, bool update)
{
    // An entry recorded without caret tracking is updated with caret scrolling off; last is null
    // when the step ran no entry.
    bool scrollFree = last && !(last->Flags & ofCaretTracked);
    if (update) {
        if (scrollFree)
            doc.PushStateFlagOn(sfNoCaretScrolling);
        UpdateAfterEdit(doc);
        if (scrollFree)
            doc.PopStateFlag();
    }
    // Cleared only after the update, which runs with these flags still set; this also ends the
    // sfTypingScroll that Undo and Redo set.
    doc.SetStateFlags({sfUndoing, sfUndoRedoRunning, sfTypingScroll}, false);
    TOperationHistory &history = doc.History();
    if (update) {
        // With SavedMarker 3 and the index back from 5 to 3 the document counts as unmodified
        // again; a dropped marker never equals an index, so the document then stays modified.
        doc.SetModified(history.DiffersFromSaved());
        if (!doc.StateFlag(sfFollowingLink))
            GetInterfaceUpdates().UpdateUINow();
    }
    doc.SetStateFlag(sfChangedSinceAutoSave, history.DiffersFromAutoSave());
    doc.SetStateFlag(sfUneditedNewDocument, false);
    GetEditFollowUps().ScheduleSpellRecheck(doc);
    doc.EndGuardedEdit();
}

// The other document's entry of a move between documents, undone or redone with it.
void FollowLink(TOperation &operation, bool undo)
{
    // The flag on a document reached through a link stops the recursion: its own entry links back
    // here and would otherwise start this one again.
    TOperation *linked = operation.Linked();
    if (!linked || !linked->Doc || operation.Doc->StateFlag(sfFollowingLink))
        return;
    TDoc &other = *linked->Doc;
    TOperationHistory &history = other.History();
    // The partner is run only while it is next in line in its own history; otherwise a later
    // change there would be undone in its place.
    if (linked != (undo ? history.UndoEntry() : history.RedoEntry()))
        return;
    other.PushStateFlagOn(sfFollowingLink);
    undo ? Undo(other, true) : Redo(other);
    other.PopStateFlag();
    GetMainWindowUpdates().SetMainDocument(undo ? operation.DocAfterUndo : operation.DocAfterRedo);
}

// Undoes count entries from the index backwards, or redoes them forwards; returns the
// last one run.
TOperation *RunEntries(TDoc &doc, bool undo, int32_t count)
{
    TOperationHistory &history = doc.History();
    TOperation *last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // The index moves only after the entry has run, and count must not exceed the entries on
        // that side, as a null entry is not checked for.
        last = undo ? history.UndoEntry() : history.RedoEntry();
        doc.SetStateFlag(sfKeepSelectedShapes, false);
        undo ? last->Undo() : last->Redo();
        undo ? history.StepBack() : history.StepForward();
    }
    return last;
}

// The texts the header or footer edited in place showed when the records were made.
void RestoreFieldTexts(TDoc &doc, const FieldTextSnapshot &texts)
{
    if (texts.HeaderFooter == kNoHandle)
        return;
    const TTextPos caret = doc.Caret;
    GetFieldRoutines().RestoreFieldTexts(doc, texts);
    doc.Caret = caret;
}

FieldTextSnapshot SnapshotFieldTexts(TDoc &doc)
{
    return doc.EditedHeaderFooter == kNoHandle ? FieldTextSnapshot{}
                                               : GetFieldRoutines().SnapshotFieldTexts(doc);
}

// The records of one side with the progress meter for operations of 50 records or
// more, then the selection and caret of that side and the linked document.
void RunRecords(TOperation &operation, bool undo)
{
    OperationProgress &meter = GetOperationProgress();
    bool progress = !meter.ProgressRunning() && operation.ShowsProgress();
    if (progress)
        meter.BeginProgress(operation.Count(), undo ? kTextUndoing : kTextRedoing,
                            OperationNameText(operation.Name));
    TDoc &doc = *operation.Doc;
    // Undo starts from the state after the operation, so those field texts go back first; records
    // such as TFastReplaceTextOperation address text by offset and could otherwise hit other
    // characters.
    RestoreFieldTexts(doc, undo ? operation.FieldTextsAfter : operation.FieldTextsBefore);
    // Drops the scroll point an earlier record left, so only one set by the last record can
    // remain.
    auto before = [&doc] { CurrentPostActions(doc).ScrollX = TPostActions::kNoScrollPoint; };
    auto after = [&meter, progress](int32_t done) {
        if (progress)
            meter.SetProgress(done);
    };
    undo ? operation.UndoItems(before, after) : operation.RedoItems(before, after);
    if (progress)
        meter.EndProgress();
    if (undo)
        SetPostSelection(doc, operation.SelectionBefore.get(), operation.CaretBefore);
    else
        SetPostSelection(doc, operation.SelectionAfter.get(), operation.CaretAfter);
    FollowLink(operation, undo);
}

} // namespace

void TOperation::Undo()
{
    RunRecords(*this, true);
}

void TOperation::Redo()
{
    RunRecords(*this, false);
}

TOperation &BeginOperation(TDoc &doc, TOperationName name)
{
    GetEditingViewStates().EndFlashEffect(doc);
    auto operation = std::make_unique<TOperation>(&doc, name);
    operation->SelectionBefore = CopyOfSelection(doc);
    operation->CaretBefore = doc.Caret;
    operation->FieldTextsBefore = SnapshotFieldTexts(doc);
    TOperation &opened = *operation;
    doc.History().PushOperation(std::move(operation));
    return opened;
}

void BeginNilLevel(TDoc &doc)
{
    doc.History().PushOperation(nullptr);
}

void AddSubOperation(TDoc &doc, std::unique_ptr<TSubOperation> item)
{
    doc.History().AddSubOperation(std::move(item));
}

void RunSubOperation(std::unique_ptr<TSubOperation> item)
{
    // Runs first, and doc is taken from the item before the move empties it. In a nil level the
    // change stands but its record is freed.
    item->Execute();
    TDoc &doc = *item->Doc;
    AddSubOperation(doc, std::move(item));
}

std::unique_ptr<TOperation> EndOperationLevel(TDoc &doc)
{
    return doc.History().PopOperation();
}

void CommitOperation(TDoc &doc, std::unique_ptr<TOperation> operation)
{
    if (!operation || operation->Count() == 0)
        return;
    doc.SetModified(true);
    // The state after is read here, so the caller must have brought selection and caret to their
    // final place before committing.
    operation->SelectionAfter = CopyOfSelection(doc);
    operation->CaretAfter = doc.Caret;
    operation->FieldTextsAfter = SnapshotFieldTexts(doc);
    if (!doc.StateFlag(sfNoCaretScrolling))
        operation->Flags |= ofCaretTracked;
    doc.History().Append(std::move(operation));
    doc.SetStateFlag(sfChangedSinceAutoSave, true);
    doc.SetStateFlag(sfUneditedNewDocument, false);
    GetInterfaceUpdates().RequestUIUpdate();
}

void Undo(TDoc &doc, bool update)
{
    doc.BeginGuardedEdit();
    doc.SetStateFlags({sfUndoing, sfUndoRedoRunning}, true);
    int32_t steps = doc.History().UndoStepLength(GroupTyping());
    TOperation *last = RunEntries(doc, true, steps);
    // With nothing to undo, steps is 0 and last is null; testing steps first keeps it from being
    // dereferenced.
    if (steps == 1 && IsTyping(*last))
        doc.SetStateFlag(sfTypingScroll, true);
    FinishStep(doc, last, update);
}

void Redo(TDoc &doc)
{
    doc.BeginGuardedEdit();
    doc.SetStateFlag(sfUndoRedoRunning, true);
    int32_t steps = doc.History().RedoStepLength(GroupTyping());
    TOperation *last = RunEntries(doc, false, steps);
    if (steps == 1 && IsTyping(*last))
        doc.SetStateFlag(sfTypingScroll, true);
    FinishStep(doc, last, true);
}

void UndoAll(TDoc &doc)
{
    doc.BeginGuardedEdit();
    doc.SetStateFlags({sfUndoing, sfUndoRedoRunning}, true);
    // Index 4 means five entries, 0 to 4, and the run leaves the index at -1.
    FinishStep(doc, RunEntries(doc, true, doc.History().Index() + 1), true);
}

void RedoAll(TDoc &doc)
{
    doc.BeginGuardedEdit();
    doc.SetStateFlag(sfUndoRedoRunning, true);
    TOperationHistory &history = doc.History();
    // With five entries and index 1, entries 2 to 4 are left: 5 - 1 - 1 = 3.
    FinishStep(doc, RunEntries(doc, false, history.Count() - history.Index() - 1), true);
}

void DiscardUndoEntries(TDoc &doc)
{
    doc.History().DiscardUndoEntries();
    GetInterfaceUpdates().RequestUIUpdate();
}

void DiscardRedoEntries(TDoc &doc)
{
    doc.History().DiscardRedoEntries();
    GetInterfaceUpdates().RequestUIUpdate();
}

TPostActions &CurrentPostActions(TDoc &doc)
{
    // Only the top level counts: an operation opened inside a nil level writes to the first record
    // again.
    return doc.PostActions(doc.History().InNilLevel() ? 1 : 0);
}

void SaveSelectionForUpdate(TDoc &doc)
{
    SetPostSelection(doc, &doc.Selection(), doc.Caret);
}

void NoteChangedPar(TDoc &doc, int32_t par)
{
    if (doc.StateFlag(sfNoChangedPars) || !HasPostEditLayout())
        return;
    PostEditLayout &layout = GetPostEditLayout();
    int32_t page = par < 0 ? 0 : -1;
    if (par >= 0 && doc.StoryOfPar(par) == spHeadersFooters) {
        page = layout.PageOfParagraph(doc, par);
    } else if (par >= 0) {
        int32_t first = doc.StoryFirstPar(doc.StoryOfPar(par));
        // Paragraphs kept with the next may change page together with this one, so the search
        // starts at the head of the chain: if 10 and 11 are kept with the next and 9 is not, an
        // edit of 12 counts from 10.
        while (par > first && doc.ParagraphAt(par - 1)->Attrs().KeepWithNext == 1)
            --par;
        page = layout.PageOfParagraph(doc, par);
    }
    if (page < 0)
        return;
    // Text may now fit on the page before, so pagination starts one page earlier: page 5 gives 4.
    if (page > 0)
        --page;
    TPostActions &actions = CurrentPostActions(doc);
    // The start page only moves back here, so several edits keep the earliest; pages with
    // continued notes are stepped over towards the front, for example from 4 to 3.
    if (actions.FirstPage == TPostActions::kNoPage || page < actions.FirstPage) {
        while (page > 0 && layout.HasContinuedNotes(doc, page))
            --page;
        actions.FirstPage = page;
    }
    ClearRange(actions.RepaintRange);
    if (doc.History().OpenOperation()) {
        doc.SetStateFlag(sfChangedInOperation, true);
        if (par >= 0 && doc.StoryOfPar(par) == spHeadersFooters)
            doc.SetStateFlag(sfHeaderFooterChanged, true);
    }
}

void ReflowParagraph(TDoc &doc, int32_t par)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ReflowParagraph(doc, par);
}

void ClearTableCaches(TDoc &doc)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ClearTableCaches(doc);
}
