/*
 * Turns the style, colour and raster numbers of metafile records into pens, brushes and draw
 * modes, and builds the stock objects and the default font from constants. The functions keep no
 * state, so they can be called in any order. An unknown pen or brush style falls back to solid and
 * an unknown raster operation to plain copying, while an unknown stock index gives nullopt, which
 * the caller must handle.
 */
#include "foundation/pictures/MetafileObjects.h"

namespace metafile {

namespace {

using platform::PenStyle;

// Stock object numbers.
enum StockIndex : uint32_t
{
    kWhiteBrush = 0,
    kLightGrayBrush,
    kGrayBrush,
    kDarkGrayBrush,
    kBlackBrush,
    kNullBrush,
    kWhitePen,
    kBlackPen,
    kNullPen,
    kOemFixedFont = 10,
    kDefaultGuiFont = 17,
    kDcBrush = 18,
    kDcPen = 19,
};

LogBrush SolidBrush(ColorRef color)
{
    LogBrush b;
    b.color = color;
    return b;
}

LogPen SolidPen(PenStyle style, ColorRef color)
{
    LogPen p;
    p.pen.style = style;
    p.pen.color = color;
    return p;
}

LogFont StockFont(uint32_t index)
{
    LogFont f;
    const bool fixed = index == kOemFixedFont || index == 11 || index == 16;
    f.description.face = fixed ? u"Courier New" : u"Arial";
    f.description.height = -13;
    return f;
}

} // namespace

platform::PenStyle PenStyleOf(uint32_t style)
{
    // The higher bits are dropped, so 0x10002 is read as 2, a dotted line.
    switch (style & 0xF) {
    case 1:
        return PenStyle::Dash;
    case 2:
        return PenStyle::Dot;
    case 3:
        return PenStyle::DashDot;
    case 4:
        return PenStyle::DashDotDot;
    case 5:
        return PenStyle::Null;
    default:
        return PenStyle::Solid;
    }
}

LogBrush BrushOf(uint32_t style, ColorRef color, uint32_t hatch)
{
    LogBrush b;
    b.color = color & 0xFFFFFF;
    // A hatch number past DiagonalCross fails the second test and leaves the brush solid in its
    // colour; the test also keeps the cast to HatchStyle within the enum.
    if (style == 1)
        b.kind = LogBrush::Kind::Null;
    else if (style == 2 && hatch <= uint32_t(platform::HatchStyle::DiagonalCross)) {
        b.kind = LogBrush::Kind::Hatched;
        b.hatch = platform::HatchStyle(hatch);
    }
    return b;
}

platform::DrawMode DrawModeOf(uint32_t rop2)
{
    constexpr uint32_t kNot = 6, kXorPen = 7;
    return rop2 == kXorPen ? platform::DrawMode::Xor
           : rop2 == kNot  ? platform::DrawMode::Invert
                           : platform::DrawMode::Copy;
}

// Expects the number with its top bit already cleared: 0x80000007 would match no case and give
// nullopt, where 7 gives the black pen.
std::optional<GdiObject> StockObject(uint32_t index)
{
    switch (index) {
    case kWhiteBrush:
        return SolidBrush(0xFFFFFF);
    case kLightGrayBrush:
        return SolidBrush(0xC0C0C0);
    case kGrayBrush:
        return SolidBrush(0x808080);
    case kDarkGrayBrush:
        return SolidBrush(0x404040);
    case kBlackBrush:
    case kDcBrush:
        return SolidBrush(0);
    case kNullBrush: {
        LogBrush b;
        b.kind = LogBrush::Kind::Null;
        return b;
    }
    case kWhitePen:
        return SolidPen(PenStyle::Solid, 0xFFFFFF);
    case kBlackPen:
    case kDcPen:
        return SolidPen(PenStyle::Solid, 0);
    case kNullPen:
        return SolidPen(PenStyle::Null, 0);
    default:
        // 15 lies inside the range of the fonts but is the stock palette, so it gives nullopt.
        if (index >= kOemFixedFont && index <= kDefaultGuiFont && index != 15)
            return StockFont(index);
        return std::nullopt;
    }
}

LogFont DefaultFont()
{
    return StockFont(kDefaultGuiFont);
}

} // namespace metafile
