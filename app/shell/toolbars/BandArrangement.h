#pragma once
// Where the toolbars of the band go: side by side along a top band, stacked in a band at
// the left or right, each overlapping the one before by a line. When they do not fit, two
// scroll buttons take the ends and a window of consecutive toolbars shows, filled
// backwards when space is left at its end; the Help toolbar takes the rest of a top band.
#include <array>
#include <cstdint>

constexpr int kBandBarCount = 32;
constexpr int kBandHelpToolbar = 30;
constexpr int kBandDocumentBar = 31;

struct TBandArrangeInput
{
    // By toolbar type: the width (top band) or the bar's height (vertical band).
    std::array<int32_t, kBandBarCount> Sizes{};
    uint32_t Visible = 0; // bit n: type n
    int32_t Along = 0;    // the band's width (top) or height (vertical)
    int32_t LineWidth = 1;
    int32_t ScrollButtonSize = 24;
    bool Vertical = false;
    int FirstShown = 0;
    int Reveal = -1; // a type to bring into view
};

struct TBandArrangement
{
    bool Scrolled = false;
    int FirstShown = 0;
    bool BackEnabled = false;
    bool ForwardEnabled = false;
    std::array<bool, kBandBarCount> Shown{};
    std::array<int32_t, kBandBarCount> Position{}; // along the band
    std::array<int32_t, kBandBarCount>
        Size{};            // the effective size, the Help bar's widening included
    int32_t HelpShift = 0; // how far the Help toolbar's controls move right
    int LastShown = -1;
};

TBandArrangement ArrangeBand(const TBandArrangeInput &input);
