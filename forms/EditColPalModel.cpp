/*
 * Edits a copy of a palette list without touching the caller's. The constructor splits off entry
 * 0, the edits work on the remaining colours, and PaletteList joins the two again. Change, Delete
 * and the moves act on the shared selection, an index into those colours or kNone, and do nothing
 * when their Can test fails.
 */
#include "forms/EditColPalModel.h"

#include "foundation/colors/HighlightColors.h"
#include "foundation/settings/OptionSections.h"

#include <algorithm>

TEditColPalModel::TEditColPalModel(const std::vector<uint32_t> &paletteList)
    : entry0_(paletteList.empty() ? kAutomaticColor : paletteList.front())
{
    // An empty list has no begin() + 1 to copy from; colors_ then stays empty and nothing is
    // selected.
    if (!paletteList.empty())
        colors_.assign(paletteList.begin() + 1, paletteList.end());
    selection_ = colors_.empty() ? kNone : 0;
}

void TEditColPalModel::Select(int32_t index)
{
    // An index out of range clears the selection; it is not clamped to the nearest item.
    selection_ = index >= 0 && index < Count() ? index : kNone;
}

void TEditColPalModel::Add(uint32_t color)
{
    const auto found = std::find(colors_.begin(), colors_.end(), color);
    if (found != colors_.end())
        return Select(static_cast<int32_t>(found - colors_.begin()));
    colors_.push_back(color);
    selection_ = Count() - 1;
}

void TEditColPalModel::Change(uint32_t color)
{
    if (CanChange())
        colors_[size_t(selection_)] = color;
}

void TEditColPalModel::Delete()
{
    if (!CanDelete())
        return;
    colors_.erase(colors_.begin() + selection_);
    // With three items and the last selected, Count() is now 2 and the selection goes from 2 to 1.
    // Deleting the only item gives min(0, -1), which is kNone.
    selection_ = std::min(selection_, Count() - 1);
}

void TEditColPalModel::MoveUp()
{
    if (CanMoveUp())
        Swap(selection_ - 1);
}

void TEditColPalModel::MoveDown()
{
    if (CanMoveDown())
        Swap(selection_ + 1);
}

// The selected item trades places with its neighbour and stays selected.
void TEditColPalModel::Swap(int32_t other)
{
    std::swap(colors_[size_t(selection_)], colors_[size_t(other)]);
    selection_ = other;
}

void TEditColPalModel::RestoreDefault()
{
    const std::vector<uint32_t> &defaults = DefaultColorPalette();
    colors_.assign(defaults.begin() + 1, defaults.end());
    selection_ = 0;
}

std::vector<uint32_t> TEditColPalModel::PaletteList() const
{
    std::vector<uint32_t> list{entry0_};
    list.insert(list.end(), colors_.begin(), colors_.end());
    return list;
}
