/*
 * Keeps the selection and the scroll position of a grid laid over a flat list of codes, a cell's
 * index being row * kColumns + column. SetCodes replaces the list and picks a valid selection for
 * it. Keys and the held button move through SelectIndex, which clamps the index and scrolls it
 * into view, and the scrolling ends in the clamp of SetTopRow.
 */
#include "dialogs/insert/CharMapGrid.h"

#include <Qt>

#include <algorithm>

void CharMapGrid::SetCodes(std::vector<uint32_t> codes, std::vector<WideString> fonts)
{
    // The old code and font must be read before the lists are replaced, since selected_ indexes
    // the old ones.
    const uint32_t oldCode = SelectedCode();
    const WideString oldFont = SelectedFont();
    codes_ = std::move(codes);
    fonts_ = std::move(fonts);
    selected_ = Empty() ? -1 : std::max(FindIndex(oldCode, oldFont), 0);
    topRow_ = 0;
    if (!Empty())
        BringIntoView(selected_);
}

WideString CharMapGrid::FontAt(int32_t index) const
{
    return fonts_.empty() ? WideString() : fonts_[index];
}

int32_t CharMapGrid::TotalRows() const
{
    // Rounds up, so 33 codes take (33 + 15) / 16 = 3 rows. Counting at least visibleRows_ keeps
    // MaxTopRow from going negative, which the clamp in SetTopRow relies on.
    return std::max((Count() + kColumns - 1) / kColumns, visibleRows_);
}

void CharMapGrid::SetTopRow(int32_t row)
{
    topRow_ = std::clamp(row, 0, MaxTopRow());
}

int32_t CharMapGrid::FindIndex(uint32_t code, const WideString &font) const
{
    // Searching from the end makes the last duplicate win; in a grid of one font the font argument
    // is ignored.
    for (int32_t index = Count() - 1; index >= 0; --index)
        if (codes_[index] == code && (fonts_.empty() || fonts_[index] == font))
            return index;
    return -1;
}

bool CharMapGrid::HasCell(uint32_t code, const WideString &font) const
{
    return FindIndex(code, font) >= 0;
}

void CharMapGrid::BringIntoView(int32_t index)
{
    const int32_t row = index / kColumns;
    // Scrolls just far enough: with 10 visible rows and the top at 0, row 12 moves the top to 12 -
    // 10 + 1 = 3.
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + visibleRows_)
        topRow_ = row - visibleRows_ + 1;
    SetTopRow(topRow_);
}

bool CharMapGrid::Select(uint32_t code, const WideString &font, int32_t scrollHint)
{
    if (Empty())
        return false;
    return SelectIndex(std::max(FindIndex(code, font), 0), scrollHint);
}

bool CharMapGrid::SelectIndex(int32_t index, int32_t scrollHint)
{
    if (Empty())
        return false;
    index = std::clamp(index, 0, Count() - 1);
    const bool changed = index != selected_;
    selected_ = index;
    if (scrollHint >= 0)
        BringIntoView(std::min(scrollHint, Count() - 1));
    BringIntoView(index);
    return changed;
}

bool CharMapGrid::MoveByKey(int key)
{
    if (Empty())
        return false;
    const int32_t row = selected_ / kColumns;
    switch (key) {
    case Qt::Key_Left:
        // At the first cell this passes -1, which SelectIndex clamps back to 0.
        SelectIndex(selected_ - 1);
        break;
    case Qt::Key_Right:
        SelectIndex(selected_ + 1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            SelectIndex(selected_ - kColumns);
        break;
    case Qt::Key_Down:
        // Asks only whether a next row exists. With 20 codes, Down from index 10 aims at 26 and is
        // clamped to 19, the last cell.
        if ((row + 1) * kColumns < Count())
            SelectIndex(selected_ + kColumns);
        break;
    case Qt::Key_Home:
        SelectIndex(0);
        break;
    case Qt::Key_End:
        SelectIndex(Count() - 1);
        break;
    case Qt::Key_PageUp:
        // Lands on the first column: from index 165 (row 10) with 8 visible rows it selects index
        // 32.
        SelectIndex(std::max(row - visibleRows_, 0) * kColumns);
        break;
    case Qt::Key_PageDown:
        if (MaxTopRow() > 0)
            SelectIndex(std::min(row + visibleRows_, MaxTopRow()) * kColumns);
        break;
    default:
        return false;
    }
    return true;
}

int32_t CharMapGrid::IndexAt(int32_t visibleRow, int32_t column) const
{
    if (Empty())
        return -1;
    const int32_t lastRow = (Count() - 1) / kColumns;
    // Limited to rows that hold codes, as TotalRows can also count blank ones below them.
    const int32_t row = std::clamp(topRow_ + visibleRow, 0, lastRow);
    column = std::clamp(column, 0, kColumns - 1);
    return std::min(row * kColumns + column, Count() - 1);
}

bool CharMapGrid::StepWhileHeld(int32_t rowsOff)
{
    if (Empty() || rowsOff == 0)
        return false;
    const int32_t step = rowsOff < 0 ? -1 : 1;
    const int32_t oldTop = topRow_;
    const int32_t before = selected_;
    SetTopRow(topRow_ + step);
    const int32_t target = selected_ + step * kColumns;
    // Compares the first index of the target's row with the count, so a step into a short last row
    // is accepted and cut to the last cell.
    if (target >= 0 && target / kColumns * kColumns < Count())
        SelectIndex(std::min(target, Count() - 1));
    // Either one can move alone, for instance the selection once the top row has reached its
    // limit.
    return topRow_ != oldTop || selected_ != before;
}
