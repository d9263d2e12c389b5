#pragma once
// The objects a metafile creates and selects (pens, brushes, fonts), as the players
// read them from their records, and the stock objects.
#include "platform/DeviceContext.h"
#include "platform/fonts/FontHandle.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <variant>

namespace metafile {

using platform::ColorRef;

struct LogPen
{
    platform::PicturePen pen; // width in logical units, 0 one pixel
};

struct LogBrush
{
    enum class Kind : uint8_t
    {
        Solid,
        Null,
        Hatched,
        Pattern,
    };
    Kind kind = Kind::Solid;
    ColorRef color = 0xFFFFFF;
    platform::HatchStyle hatch = platform::HatchStyle::Horizontal;
    QImage pattern;
};

struct LogFont
{
    platform::FontDescription description; // height and width in logical units
    int32_t escapement = 0;                // tenths of a degree
};

// A palette or region: it takes a slot of the table but draws nothing here.
struct OtherObject
{
};

using GdiObject = std::variant<std::monostate, LogPen, LogBrush, LogFont, OtherObject>;

// A LOGPEN style's line pattern (its low four bits).
platform::PenStyle PenStyleOf(uint32_t style);
// A LOGBRUSH: style 0 solid, 1 hollow, 2 hatched.
LogBrush BrushOf(uint32_t style, ColorRef color, uint32_t hatch);
// A binary raster operation (SetROP2).
platform::DrawMode DrawModeOf(uint32_t rop2);

// The stock objects (EMF indices with the top bit set).
std::optional<GdiObject> StockObject(uint32_t index);
// The font a metafile draws with before it selects one.
LogFont DefaultFont();

} // namespace metafile
