#pragma once
// The Tabs dialog's working list of tab stops: adding a position (an existing one is only
// selected), moving the selected stop (onto another stop it disappears), deleting it, and
// its type and leader (a bar shows no leader but keeps the one it had). The list is
// interned only when the dialog is accepted.
#include "foundation/TTabTable.h"

#include <cstdint>

class TEditTabsModel
{
public:
    explicit TEditTabsModel(TTabTable table);

    const TTabTable &Table() const { return table_; }
    int32_t Count() const { return static_cast<int32_t>(table_.size()); }
    // The selected row, -1 when the list is empty.
    int32_t Selected() const { return selected_; }
    void Select(int32_t row);
    TTabStop SelectedStop() const;

    // A 51st stop is refused before a position is asked.
    bool Full() const { return Count() >= kMaxTabCount; }
    void Add(int32_t position);
    // Moves the selected stop with its type and leader; a stop already at the new
    // position stays and the moved one is gone.
    void Modify(int32_t position);
    void Delete();
    void SetType(int32_t type);
    void SetLeader(int32_t leader);

    // The states of the controls.
    bool HasStops() const { return !table_.empty(); }
    bool LeaderEnabled() const { return HasStops() && SelectedStop().Type != ttBar; }

private:
    void SortAndSelect(int32_t position);

    TTabTable table_;
    int32_t selected_;
};
