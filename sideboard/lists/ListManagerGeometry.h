#pragma once
// The Lists page's arithmetic: how many whole previews fit below the kind filter and how
// tall each is, so that the items fill the list exactly.
#include <cstdint>

struct TListManagerGeometry
{
    int32_t ListTop = 0;
    int32_t ItemCount = 1; // fully visible items
    int32_t ItemHeight = 0;
    int32_t ListHeight() const { return ItemCount * ItemHeight; }
};

// unit is the scaled spacing unit, gap the scaled gap between controls, itemUnit the
// scaled height one preview wants at least.
TListManagerGeometry LayOutListManager(int32_t height, int32_t comboHeight, int32_t unit,
                                       int32_t gap, int32_t itemUnit);
