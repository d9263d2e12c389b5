/*
 * Turns the selected ranges into lock fields and takes such fields out again, as the handler of
 * one operation. Locking brings field positions up to date, copies the selection, puts a field
 * around each range not locked yet and leaves an empty selection for after the edit. Unlocking
 * removes the fields handed in, and the query for locks touching the selection yields a list of
 * that kind.
 */
#include "editing/SelectionLock.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPostActions.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/UndoRedo.h"
#include "editing/fields/FieldOperations.h"

#include <memory>

namespace {

bool SameRange(const TTextRange &a, const TTextRange &b)
{
    return PosEqual(a.Start, b.Start) && PosEqual(a.End, b.End);
}

bool AlreadyLocked(TDoc &doc, const TTextRange &range)
{
    const TCompoundFragment &locked = doc.FieldRegistry().LockedRanges();
    for (int32_t i = 0; i < locked.Count() && !IsFragmentEmpty(&locked); ++i)
        if (SameRange(*locked.GetRange(i), range))
            return true;
    return false;
}

void Lock(TDoc &doc)
{
    UpdateFieldPositions(doc);
    const TCompoundFragment &selection = doc.Selection();
    // Copies, so that the loop below does not read the selection while fields are going in.
    std::vector<TTextRange> ranges;
    for (int32_t i = 0; i < selection.Count(); ++i)
        ranges.push_back(*selection.GetRange(i));
    const TTextPos caret = doc.Caret;
    const bool caretInside = IsPosInFragmentClosed(caret, selection);
    // Runs from the last range to the first so that, with ranges in document order, no field goes
    // in ahead of a range still waiting.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        if (AlreadyLocked(doc, *range))
            continue;
        PutFieldAround(doc, doc.AddField(std::make_unique<TField>(fkLock)), *range);
    }
    TPostActions &post = CurrentPostActions(doc);
    // The caret stays when it lay in the selection, ends included, or when there was no range;
    // otherwise it goes to the start of the first range.
    post.Caret = caretInside || ranges.empty() ? caret : ranges.front().Start;
    ResetFragment(*post.Selection);
}

} // namespace

void LockSelection(TDoc &doc, const std::vector<ObjectHandle> *unlock)
{
    if (!unlock) {
        Lock(doc);
        return;
    }
    RemoveFields(doc, *unlock);
    SaveSelectionForUpdate(doc);
}

std::vector<ObjectHandle> LocksAtSelection(TDoc &doc)
{
    UpdateFieldPositions(doc);
    const TCompoundFragment &selection = doc.Selection();
    std::vector<TTextRange> wanted;
    // The caret becomes a range of no length, so the touch test below serves both cases.
    if (IsFragmentEmpty(&selection))
        wanted.push_back({doc.Caret, doc.Caret});
    for (int32_t i = 0; i < selection.Count() && !IsFragmentEmpty(&selection); ++i)
        wanted.push_back(*selection.GetRange(i));
    std::vector<ObjectHandle> found;
    for (ObjectHandle lock : doc.FieldRegistry().LockFields()) {
        const FieldPlace *place = doc.FieldRegistry().FindPlace(lock);
        for (const TTextRange &range : wanted) {
            // Equality counts as touching: a lock over offsets 3 to 7 and a range from 7 to 9 of
            // one paragraph pass, as 3 <= 9 and 7 <= 7.
            if (place && ComparePos(place->Begin, range.End) <= 0 &&
                ComparePos(range.Start, place->End) <= 0) {
                found.push_back(lock);
                // A lock that touches several ranges is listed once.
                break;
            }
        }
    }
    return found;
}

void RegisterSelectionLockOperations()
{
    RegisterOperation<TLockSelectionRequest>(
        [](TOperationCall &call, TLockSelectionRequest &request) {
            LockSelection(call.Doc, request.Unlock);
        });
}
