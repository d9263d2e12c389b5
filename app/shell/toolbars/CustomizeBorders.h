#pragma once
// The resize borders of the toolbar being customised: an edge that drags the bar's width
// (or a vertical band's rows) is red, the others blue.
#include <cstdint>

enum class TBorderColor : uint8_t
{
    None,
    Blue,
    Red,
};

struct TCustomizeBorders
{
    TBorderColor Left = TBorderColor::None;
    TBorderColor Right = TBorderColor::None;
    TBorderColor Top = TBorderColor::None;
    TBorderColor Bottom = TBorderColor::None;
    bool operator==(const TCustomizeBorders &) const = default;
};

struct TCustomizedBar
{
    int Type = 0;
    bool ResizeEdgeLeft = false;
    bool VerticalBand = false;
    bool InnerBar = false; // the bar inside an overflow pop-up
};

TCustomizeBorders CustomizeBorders(const TCustomizedBar &bar);
