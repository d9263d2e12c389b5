#pragma once
// One undoable user action: the sub-operations it recorded, in order, with the
// selection and caret before and after it.
#include "document/TOperationName.h"
#include "document/TTextPos.h"
#include "document/fields/FieldTextSnapshot.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/TSubOperation.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;

// TOperationFlags.
enum : uint8_t
{
    ofTypedChar = 1,    // typed one character other than a space
    ofTypedSpace = 2,   // typed one space
    ofChained = 4,      // undone and redone together with the entry before it
    ofCaretTracked = 8, // recorded with caret tracking on
    ofTypingKind = 16,  // two typing entries group only when they share it
};

class TOperation
{
public:
    // Takes the next id of the program-wide counter.
    TOperation(TDoc *doc, TOperationName name);
    ~TOperation();
    TOperation(const TOperation &) = delete;
    TOperation &operator=(const TOperation &) = delete;

    void Add(std::unique_ptr<TSubOperation> item);
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    TSubOperation *Item(int32_t i) const { return items_[i].get(); }
    // Frees the records from index first on (their changes must have been undone).
    void DiscardItemsFrom(int32_t first);

    // Named "lock/unlock selection" or "fast navigation".
    bool IsMarkOnly() const;
    // Progress is shown from 50 sub-operations on.
    bool ShowsProgress() const { return Count() > 49; }

    // Runs the records backwards (Apply) or forwards (Execute) with the progress meter
    // and the selection and caret of that side, and follows the link to the other
    // document's history (UndoRedo.cpp).
    void Undo();
    void Redo();

    // The records alone: Apply from last to first, Execute from first to last; before
    // runs ahead of each record, after behind it with the number run.
    template <class Before, class After> void UndoItems(Before &&before, After &&after)
    {
        for (int32_t i = Count() - 1; i >= 0; --i) {
            before();
            items_[i]->Apply();
            after(Count() - i);
        }
    }
    template <class Before, class After> void RedoItems(Before &&before, After &&after)
    {
        for (int32_t i = 0; i < Count(); ++i) {
            before();
            items_[i]->Execute();
            after(i + 1);
        }
    }

    // The mutual link of a move between two documents; cleared on both sides.
    void LinkWith(TOperation &partner);
    void Unlink();
    TOperation *Linked() const { return linked_; }

    uint32_t Id;
    uint8_t Flags = 0;
    TOperationName Name;
    TDoc *Doc;
    std::unique_ptr<TCompoundFragment> SelectionBefore; // none: only a caret was set
    std::unique_ptr<TCompoundFragment> SelectionAfter;
    TTextPos CaretBefore{};
    TTextPos CaretAfter{};
    TDoc *DocAfterUndo = nullptr; // handed to the main window after undo
    TDoc *DocAfterRedo = nullptr;
    FieldTextSnapshot FieldTextsBefore;
    FieldTextSnapshot FieldTextsAfter;

private:
    std::vector<std::unique_ptr<TSubOperation>> items_;
    TOperation *linked_ = nullptr;
};
