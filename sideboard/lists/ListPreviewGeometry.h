#pragma once
// Where a list preview puts its items: how many levels fit, which one comes first so that
// the current level sits in the middle, the spacing of the two lines each item takes, and
// the layout record of the complete preview. Pixels throughout.
#include "sideboard/lists/TListPreviewLayout.h"

#include <cstdint>

// "As many levels as fit", and "no current level".
constexpr int32_t kPreviewFitLevels = INT32_MIN;
constexpr int32_t kPreviewNoLevel = INT32_MIN;
// The space above the first line and below the last.
constexpr int32_t kPreviewMargin = 7;

struct TListPreviewFrame
{
    bool SingleLevel = false;
    int32_t Level = 0; // the current level
    int32_t LevelsShown = kPreviewFitLevels;
    int32_t LineHeight = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t ContentWidth = 0; // the widest item: label, style names and their margins
};

struct TListPreviewGeometry
{
    int32_t Shown = 0; // items shown
    int32_t First = 0; // the first shown item
    bool Cramped = false;
    int32_t GapAbove = 0;
    int32_t GapBelow = 0;
    int32_t Step = 0; // one line: gap above, line height, gap below
    int32_t LineHeight = 0;

    int32_t LastItem() const;
    // The vertical centre of the item's first (line 0) or second (line 1) line.
    int32_t LineCentre(int32_t item, int32_t line) const;
};

TListPreviewGeometry ComputeListPreviewGeometry(const TListPreviewFrame &frame);
// The layout record of the complete preview.
TListPreviewLayout ComputeListPreviewLayout(const TListPreviewFrame &frame,
                                            const TListPreviewGeometry &geometry);
