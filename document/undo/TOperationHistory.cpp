/*
 * Keeps committed operations oldest first, with an index that splits them into an undo part and a
 * redo tail. The step-length functions only count entries; the caller runs them and moves the
 * index. Markers are positions in the same list, so dropping entries means adjusting them too.
 * Operations still being recorded wait on a separate stack.
 */
#include "document/undo/TOperationHistory.h"

#include <cstdlib>

namespace {

bool SameCaretSpot(const TOperation &a, const TOperation &b)
{
    // Typing one character moves the caret by one, so offsets 7 and 8 continue a run while 7 and 9
    // break it.
    return a.CaretAfter.Par == b.CaretAfter.Par &&
           std::abs(a.CaretAfter.Offset - b.CaretAfter.Offset) < 2;
}

bool SameTypingKind(const TOperation &a, const TOperation &b)
{
    return (a.Flags & ofTypingKind) == (b.Flags & ofTypingKind);
}

} // namespace

TOperationHistory::~TOperationHistory()
{
    // Popping frees the newest first; a vector's own destruction promises no such order.
    while (!open_.empty())
        open_.pop_back();
    while (!entries_.empty())
        entries_.pop_back();
}

void TOperationHistory::ForgetMarkersAfter(int32_t index)
{
    for (int32_t *marker : {&SavedMarker, &AutoSaveMarker, &BackupMarker}) {
        if (*marker != kNoHistoryMarker && *marker > index)
            *marker = kNoHistoryMarker;
    }
}

void TOperationHistory::Append(std::unique_ptr<TOperation> operation)
{
    // Runs before the index moves: with index_ 2 of five entries, markers at 3 and 4 are cleared,
    // then those entries give way to the new one at 3.
    ForgetMarkersAfter(index_);
    ++index_;
    while (Count() > index_)
        entries_.pop_back();
    entries_.push_back(std::move(operation));
}

void TOperationHistory::DiscardUndoEntries()
{
    for (int32_t *marker : {&SavedMarker, &AutoSaveMarker, &BackupMarker}) {
        if (*marker != kNoHistoryMarker && *marker > index_)
            *marker -= index_ + 1;
        else
            *marker = kNoHistoryMarker;
    }
    // With index_ 2 three entries leave the front, so a marker at 4 has already moved to 1; index_
    // must still hold its old value here.
    entries_.erase(entries_.begin(), entries_.begin() + (index_ + 1));
    index_ = -1;
}

void TOperationHistory::DiscardRedoEntries()
{
    ForgetMarkersAfter(index_);
    while (Count() > index_ + 1)
        entries_.pop_back();
}

uint32_t TOperationHistory::LastOperationId() const
{
    return entries_.empty() ? 0 : entries_.back()->Id;
}

uint32_t TOperationHistory::NextRedoOperationId() const
{
    TOperation *next = RedoEntry();
    return next ? next->Id : 0;
}

int32_t TOperationHistory::CountOperationsAfter(uint32_t id) const
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (entries_[i]->Id == id)
            return Count() - 1 - i;
    }
    return Count();
}

int32_t TOperationHistory::UndoStepLength(bool groupTyping) const
{
    int32_t steps = 0;
    int32_t spaces = 0;
    for (int32_t i = index_; i >= 0; --i) {
        const TOperation &entry = *entries_[i];
        ++steps;
        if (entry.Flags & ofTypedSpace)
            ++spaces;
        const TOperation *prev = At(i - 1);
        if (!prev)
            break;
        // A space joins the word before it only as the newest entry, so undoing "ab " takes all
        // three entries.
        bool word = (prev->Flags & ofTypedChar) &&
                    ((entry.Flags & ofTypedChar) ||
                     ((entry.Flags & ofTypedSpace) && steps == 1 && spaces == 1));
        // A space ahead of the word joins it unless a trailing one was taken: " ab " loses three
        // entries and keeps its first space.
        bool spaceBeforeWord =
            (prev->Flags & ofTypedSpace) && (entry.Flags & ofTypedChar) && spaces == 0;
        bool grouped = groupTyping && SameTypingKind(*prev, entry) && (word || spaceBeforeWord) &&
                       SameCaretSpot(*prev, entry);
        if (!grouped && !(entry.Flags & ofChained))
            break;
    }
    return steps;
}

int32_t TOperationHistory::RedoStepLength(bool groupTyping) const
{
    int32_t steps = 0;
    int32_t spaces = 0;
    for (int32_t i = index_ + 1; i < Count(); ++i) {
        const TOperation &entry = *entries_[i];
        ++steps;
        if (entry.Flags & ofTypedSpace)
            ++spaces;
        const TOperation *next = At(i + 1);
        if (!next)
            break;
        // Forwards, "ab " is repeated whole, but after " ab" a further space stays out because
        // spaces is already 1.
        bool word = (entry.Flags & ofTypedChar) &&
                    ((next->Flags & ofTypedChar) || ((next->Flags & ofTypedSpace) && spaces == 0));
        bool spaceBeforeWord = (entry.Flags & ofTypedSpace) && (next->Flags & ofTypedChar) &&
                               steps == 1 && spaces == 1;
        bool grouped = groupTyping && SameTypingKind(entry, *next) && (word || spaceBeforeWord) &&
                       SameCaretSpot(entry, *next);
        // The chain flag sits on the later entry, hence next here and entry in the undo walk.
        if (!grouped && !(next->Flags & ofChained))
            break;
    }
    return steps;
}

void TOperationHistory::PushOperation(std::unique_ptr<TOperation> operation)
{
    open_.push_back(std::move(operation));
}

std::unique_ptr<TOperation> TOperationHistory::PopOperation()
{
    if (open_.empty())
        return nullptr;
    std::unique_ptr<TOperation> top = std::move(open_.back());
    open_.pop_back();
    return top;
}

void TOperationHistory::AddSubOperation(std::unique_ptr<TSubOperation> item)
{
    if (TOperation *open = OpenOperation())
        open->Add(std::move(item));
}
