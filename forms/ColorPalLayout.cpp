/*
 * Computes the rectangles of the palette window from top to bottom: special buttons, colour grid,
 * an optional custom row and the two bottom buttons. The constructor does it all in one pass and
 * ends by marking the current colour. UpdateSelection can be called again later; it changes only
 * the Down marks, not the layout or Extra.
 */
#include "forms/ColorPalLayout.h"

#include <algorithm>

namespace {

// The special buttons and the two bottom buttons are a cell and this much high.
constexpr int32_t kWideButtonExtra = 4;
constexpr int32_t kSeparatorHeight = 2;

int32_t RoundUp(int32_t value, int32_t step)
{
    // For positive values: 75 in steps of 20 gives 80, and 80 stays 80.
    return (value + step - 1) / step * step;
}

TRect At(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, left + width, top + height};
}

} // namespace

TColorPalLayout::TColorPalLayout(const std::vector<uint32_t> &paletteList,
                                 const std::array<uint32_t, kSpecialCount> &specialColor,
                                 const std::array<bool, kSpecialCount> &showSpecial,
                                 uint32_t currentColor, int32_t cell, TPoint labelSize)
{
    const int32_t wide = cell + kWideButtonExtra;
    // The min keeps an empty list from being read past its end.
    const std::vector<uint32_t> list(paletteList.begin() + std::min<size_t>(1, paletteList.size()),
                                     paletteList.end());
    for (int32_t i = 0; i < kSpecialCount; ++i)
        if (showSpecial[i])
            Specials.push_back(
                {At(kMargin, kMargin + int32_t(Specials.size()) * wide, kPerRow * cell, wide),
                 specialColor[i], i});
    // Only shown specials count, so the colour of a hidden one can still need the custom button.
    const bool special = std::any_of(Specials.begin(), Specials.end(),
                                     [&](const auto &b) { return b.Color == currentColor; });
    Extra = currentColor != kNoColor && !special &&
            std::find(list.begin(), list.end(), currentColor) == list.end();

    const auto n = int32_t(list.size());
    const int32_t rows = (n + kPerRow - 1) / kPerRow;
    const int32_t gridTop = kMargin + int32_t(Specials.size()) * wide;
    Width = kPerRow * cell + 2 * kMargin;
    // Extra counts as 0 or 1. With cell 18, one special, 10 colours and Extra: 3 * 18 + 22 + 12 +
    // 22 + 14 = 124.
    Height = (rows + Extra) * cell + int32_t(Specials.size()) * wide + Extra * (2 * cell / 3) +
             wide + 2 * kMargin;
    for (int32_t k = 0; k < n; ++k)
        Colors.push_back(
            {At(kMargin + k % kPerRow * cell, gridTop + k / kPerRow * cell, cell, cell),
             list[size_t(k)]});
    // Width must be set by now, as the separator is measured from it.
    if (Extra)
        Colors.push_back({PlaceCustomRow(gridTop, rows, cell, labelSize), currentColor});
    const int32_t half = (Width - 2 * kMargin) / 2;
    MoreColors = At(kMargin, Height - kMargin - wide, half, wide);
    Customize = At(half + kMargin, MoreColors.top, half, wide);
    UpdateSelection(currentColor);
}

// The custom button stands half a cell under the grid, right of its label; the add
// button follows it. Answers the custom button's place.
TRect TColorPalLayout::PlaceCustomRow(int32_t gridTop, int32_t rows, int32_t cell, TPoint labelSize)
{
    const int32_t top = gridTop + rows * cell + cell / 2;
    const int32_t left = kMargin + RoundUp(labelSize.x + 2 * kMargin, cell);
    Separator = At(kMargin, top - cell / 4 - 1, Width - 2 * kMargin, kSeparatorHeight);
    Label = {2 * kMargin, top + (cell - labelSize.y) / 2};
    AddButton = At(left + cell, top, cell, cell);
    return At(left, top, cell, cell);
}

void TColorPalLayout::UpdateSelection(uint32_t currentColor)
{
    // A colour that is both a special and in the grid is marked in both places.
    for (auto *buttons : {&Specials, &Colors})
        for (TColorPalButtonPlace &button : *buttons)
            button.Down = button.Color == currentColor;
}
