/*
 * Edits a sorted list of packed tab words with one selected row. Changes of position end in
 * SortAndSelect, because sorting moves rows and the selection must be found again by position;
 * selected_ is -1 exactly when the list is empty.
 */
#include "dialogs/format/EditTabsModel.h"

#include <cstddef>
#include <utility>

TEditTabsModel::TEditTabsModel(TTabTable table) : table_(std::move(table))
{
    SortTabList(table_);
    selected_ = table_.empty() ? -1 : 0;
}

void TEditTabsModel::Select(int32_t row)
{
    if (row >= 0 && row < Count())
        selected_ = row;
}

TTabStop TEditTabsModel::SelectedStop() const
{
    return selected_ < 0 ? TTabStop{0, ttLeft, tlNone} : UnpackTabWord(table_[size_t(selected_)]);
}

void TEditTabsModel::SortAndSelect(int32_t position)
{
    SortTabList(table_);
    selected_ = FindTabIndex(table_, position);
    if (selected_ < 0 && !table_.empty())
        selected_ = 0;
}

void TEditTabsModel::Add(int32_t position)
{
    // Packing and unpacking gives the position as the list would store it, so the duplicate test
    // and the later search compare like with like.
    const int32_t stored = TabWordPosition(MakeTabWord(position, ttLeft, tlNone));
    if (!TabListHasPosition(table_, stored))
        AddTab(table_, stored, ttLeft, tlNone);
    SortAndSelect(stored);
}

void TEditTabsModel::Modify(int32_t position)
{
    if (selected_ < 0)
        return;
    const TTabStop old = SelectedStop();
    // The stop is taken out before the duplicate test; otherwise moving it to its own position
    // would find itself.
    table_.erase(table_.begin() + selected_);
    const int32_t stored = TabWordPosition(MakeTabWord(position, old.Type, old.Leader));
    if (!TabListHasPosition(table_, stored))
        AddTab(table_, stored, old.Type, old.Leader);
    SortAndSelect(stored);
}

void TEditTabsModel::Delete()
{
    if (selected_ < 0)
        return;
    table_.erase(table_.begin() + selected_);
    selected_ = table_.empty() ? -1 : 0;
}

void TEditTabsModel::SetType(int32_t type)
{
    if (selected_ < 0)
        return;
    const TTabStop stop = SelectedStop();
    // The leader is kept even for a bar, so it returns when the type changes back.
    table_[size_t(selected_)] = MakeTabWord(stop.Position, type, stop.Leader);
}

void TEditTabsModel::SetLeader(int32_t leader)
{
    if (!LeaderEnabled())
        return;
    const TTabStop stop = SelectedStop();
    table_[size_t(selected_)] = MakeTabWord(stop.Position, stop.Type, leader);
}
