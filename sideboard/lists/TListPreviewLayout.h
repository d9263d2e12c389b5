#pragma once
// What a list preview drawing tells its caller: whether it shows everything, and the size
// and offset of the complete preview, which the full-size preview pop-up draws. The record
// keeps its stored byte layout.
#include <cstddef>
#include <cstdint>

struct TListPreviewLayout
{
    uint8_t Truncated = 0;
    uint8_t Unused[3] = {};
    int32_t Reserved4 = 0;
    int32_t Reserved8 = 0;
    int32_t FullWidth = 0;
    int32_t FullHeight = 0;
    int32_t FirstShownOffset = 0;
    int32_t ItemIndex = 0; // written by a caller with several previews
};
static_assert(sizeof(TListPreviewLayout) == 28);
static_assert(offsetof(TListPreviewLayout, FullWidth) == 12);
static_assert(offsetof(TListPreviewLayout, FullHeight) == 16);
static_assert(offsetof(TListPreviewLayout, FirstShownOffset) == 20);
static_assert(offsetof(TListPreviewLayout, ItemIndex) == 24);
