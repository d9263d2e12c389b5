#pragma once
// The "style" attribute of a VML shape: "name:value" items split at ";". The reader takes
// the shape's size, and for a floating shape ("position:absolute") its offsets, alignment,
// references, stacking and wrap distances.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <optional>

class TXML;

struct TDocxVmlStyle
{
    bool Absolute = false;
    // Lengths in EMU; none when absent or not a length.
    std::optional<int64_t> Width, Height, MarginLeft, MarginTop;
    // "mso-wrap-distance-" left, top, right and bottom.
    std::array<std::optional<int64_t>, 4> WrapDistances;
    int32_t ZIndex = 0;
    // "mso-position-horizontal", "mso-position-vertical" and their "-relative" items.
    AnsiString AlignH, AlignV, RelativeH, RelativeV;
};

// The style of the shape element; all absent when it has none. A length is a number with
// one of the units "pt", "in", "cm", "mm" or "px" (96 to the inch); anything else is none.
TDocxVmlStyle DocxReadVmlStyle(const TXML *shape);
