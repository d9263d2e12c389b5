#pragma once
// Where the colour palette puts its buttons: one or two special colours on top, the
// user's palette list eight to a row, a separate custom button for a chosen colour the
// list lacks, and "More Colors..." and "Customize..." at the bottom. Plain geometry, so
// that tests check the sizes without a window.
#include "platform/PixelGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

// No colour chosen; as a special button's swatch, no swatch drawn.
constexpr uint32_t kNoColor = 0x80000000;
constexpr uint32_t kNoSwatch = 0xFE000000;

struct TColorPalButtonPlace
{
    TRect Rect;
    uint32_t Color = kNoColor;
    int32_t Special = -1; // the special colour's index, -1 for a colour button
    bool Down = false;
};

class TColorPalLayout
{
public:
    static constexpr int32_t kPerRow = 8;
    static constexpr int32_t kMargin = 7;
    static constexpr int32_t kSpecialCount = 2;

    TColorPalLayout() = default;
    // paletteList with its automatic entry 0, which is never shown; labelSize: the
    // "Custom color:" label's.
    TColorPalLayout(const std::vector<uint32_t> &paletteList,
                    const std::array<uint32_t, kSpecialCount> &specialColor,
                    const std::array<bool, kSpecialCount> &showSpecial, uint32_t currentColor,
                    int32_t cell, TPoint labelSize);

    // Marks every button of the colour as down, all others up.
    void UpdateSelection(uint32_t currentColor);

    bool Extra = false; // the custom button, the last of Colors, stands in its own row
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<TColorPalButtonPlace> Specials;
    std::vector<TColorPalButtonPlace> Colors;
    TRect MoreColors;
    TRect Customize;
    // Only with Extra.
    TRect Separator;
    TPoint Label;
    TRect AddButton;

private:
    TRect PlaceCustomRow(int32_t gridTop, int32_t rows, int32_t cell, TPoint labelSize);
};
