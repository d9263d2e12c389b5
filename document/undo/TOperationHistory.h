#pragma once
// A document's undo history: the committed operations oldest first, the index of the
// entry the next undo reverses, the three markers, and the stack of open operations.
// TDoc owns one; the steps that touch the rest of the document (commit, undo, redo and
// the post-edit update) are UndoRedo.h's.
#include "document/undo/TOperation.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t kNoHistoryMarker = INT32_MIN; // the marker's entry was dropped

class TOperationHistory
{
public:
    TOperationHistory() = default;
    TOperationHistory(const TOperationHistory &) = delete;
    TOperationHistory &operator=(const TOperationHistory &) = delete;
    ~TOperationHistory();

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    TOperation *At(int32_t i) const { return i >= 0 && i < Count() ? entries_[i].get() : nullptr; }
    int32_t Index() const { return index_; }
    // The entry the next undo reverses, and the one the next redo repeats.
    TOperation *UndoEntry() const { return At(index_); }
    TOperation *RedoEntry() const { return At(index_ + 1); }

    // Markers 5 and 6 of a commit: markers in the redo tail point nowhere, the tail is
    // freed and the operation appended as the new index.
    void Append(std::unique_ptr<TOperation> operation);
    // Moves the index over entries undone or redone.
    void StepBack() { --index_; }
    void StepForward() { ++index_; }
    // Drops the entries up to the index (markers keep their entries) or after it.
    void DiscardUndoEntries();
    void DiscardRedoEntries();

    int32_t SavedMarker = -1;
    int32_t AutoSaveMarker = kNoHistoryMarker;
    int32_t BackupMarker = kNoHistoryMarker;
    bool DiffersFromSaved() const { return index_ != SavedMarker; }
    bool DiffersFromAutoSave() const { return index_ != AutoSaveMarker; }

    uint32_t LastOperationId() const;
    uint32_t NextRedoOperationId() const;
    // Entries after the one with that id, counted back from the newest; the whole count
    // when the id is absent.
    int32_t CountOperationsAfter(uint32_t id) const;

    // How many entries one undo (redo) step takes from the index on: a typed word with
    // at most one space from one paragraph, and every entry chained to what it took.
    int32_t UndoStepLength(bool groupTyping) const;
    int32_t RedoStepLength(bool groupTyping) const;

    // Open operations; a nil level records nothing.
    void PushOperation(std::unique_ptr<TOperation> operation);
    // Pops the level and hands back its operation (nullptr for a nil level).
    std::unique_ptr<TOperation> PopOperation();
    TOperation *OpenOperation() const { return open_.empty() ? nullptr : open_.back().get(); }
    bool InNilLevel() const { return !open_.empty() && !open_.back(); }
    int32_t OpenLevels() const { return static_cast<int32_t>(open_.size()); }
    // Appends to the open operation; frees the record when none is open.
    void AddSubOperation(std::unique_ptr<TSubOperation> item);

    // The undo name the next committed operation takes; kNoOperationName for none.
    TOperationName PendingName = kNoOperationName;

private:
    void ForgetMarkersAfter(int32_t index);

    std::vector<std::unique_ptr<TOperation>> entries_;
    int32_t index_ = -1;
    std::vector<std::unique_ptr<TOperation>> open_;
};
