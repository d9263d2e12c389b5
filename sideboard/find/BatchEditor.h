#pragma once
// The batch editor without its widgets ("Edit Batch Find & Replace"): it works on a
// sorted copy of the batch list (items 'Name|Search|Search') and hands it back only when
// every batch names saved searches that exist.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class BatchEditor
{
public:
    // The batch of that name current, and the search at that position of it selected.
    BatchEditor(const std::vector<WideString> &batches, const WideString &current,
                int32_t searchIndex);

    const std::vector<WideString> &Items() const { return items_; }
    std::vector<WideString> Names() const;
    int32_t CurrentIndex() const; // -1 without batches
    std::vector<WideString> Searches() const;
    int32_t SearchIndex() const { return searchIndex_; }
    void SelectBatch(int32_t index);
    void SelectSearch(int32_t index);

    bool HasBatch() const { return CurrentIndex() >= 0; }
    bool CanMoveUp() const { return searchIndex_ > 0; }
    bool CanMoveDown() const;
    bool HasSearchSelected() const;

    // The name dialogs; false on Cancel.
    bool New();
    bool RenameCurrent();
    bool DuplicateCurrent();
    void DeleteCurrent();
    // choose lets the user pick a saved search (its name); false on Cancel. Without any
    // saved search the user is told so.
    bool AddSearch(const std::function<bool(WideString &name)> &choose);
    void MoveSearch(int32_t step);
    void DeleteSearch();

    // The checks of OK: the first batch without searches or naming a missing search is
    // told and made current; true when all pass.
    bool CheckAll();

private:
    bool AskName(const char *title, WideString &name, bool renaming) const;
    void SetSearches(const std::vector<WideString> &searches);
    void Sort();

    std::vector<WideString> items_;
    WideString current_;
    int32_t searchIndex_ = 0;
};
