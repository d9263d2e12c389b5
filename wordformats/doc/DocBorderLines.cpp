/*
 * Decodes the border and shading bytes of DOC files into the program's own values. Each border
 * form first checks two whole values: all bits set means no line, zero means a blank line.
 * Otherwise its bit fields are unpacked, with widths and spacing turned into twips. The two older
 * forms look their colour up by index, the newest stores it directly.
 */
#include "wordformats/doc/DocBorderLines.h"

#include "document/BorderLineType.h"
#include "document/TCharAttrs.h"
#include "foundation/colors/HighlightColors.h"
#include "platform/LengthUnits.h"
#include "platform/LittleEndianView.h"

namespace {

constexpr uint16_t kWord6None = 0xFFFF;
constexpr uint32_t kWord97None = 0xFFFFFFFF;
constexpr int32_t kWord6LineUnit = 15;
constexpr uint32_t kWord6Double = 6;
constexpr uint32_t kWord6Thick = 7;
// Word 6 keeps double and thick lines as width codes; they are read as these types.
constexpr TBorderLineType kWord6DoubleType = TBorderLineType::Dotted;
constexpr TBorderLineType kWord6ThickType = TBorderLineType::DashSmallGap;

TBorderLine Line(int32_t width, int32_t type, int32_t color, int32_t spacing)
{
    TBorderLine line{};
    line.Width = width;
    line.Type = type;
    line.Color = color;
    line.Spacing = spacing;
    return line;
}

TBorderLine NoLine()
{
    return Line(0, BorderTypeNumber(TBorderLineType::None), kAutoColor, 0);
}

// Differs from NoLine in type and colour: Blank with colour 0, not None with the automatic colour.
TBorderLine ZeroLine()
{
    return Line(0, BorderTypeNumber(TBorderLineType::Blank), 0, 0);
}

int32_t ClampType(uint32_t type)
{
    // A type beyond the last known one still draws, as a single line.
    constexpr auto kLastType = static_cast<uint32_t>(BorderTypeNumber(TBorderLineType::Inset));
    return type > kLastType ? BorderTypeNumber(TBorderLineType::Single)
                            : static_cast<int32_t>(type);
}

} // namespace

int32_t DocIcoColor(uint32_t ico)
{
    // The colour numbers are the 16 highlight colours, 0 the automatic colour.
    constexpr uint32_t kLastIco = 16;
    return ico <= kLastIco ? static_cast<int32_t>(HighlightColor(static_cast<int32_t>(ico)))
                           : kAutoColor;
}

TBorderLine DocWord6Brc(std::string_view bytes)
{
    const uint16_t brc = platform::LittleEndianView(bytes).U16(0);
    if (brc == kWord6None)
        return NoLine();
    if (brc == 0)
        return ZeroLine();
    // 0x1049 unpacks to width 1 (15 twips), type 1, colour 1 and spacing 2 points (40 twips).
    const uint32_t w = brc & 7;
    const int32_t spacing = (brc >> 11) * kTwipsPerPoint;
    const int32_t color = DocIcoColor(brc >> 6 & 0x1F);
    // Codes 6 and 7 are not widths: they choose the type themselves, and the type bits are
    // ignored.
    if (w == kWord6Double)
        return Line(kWord6LineUnit, BorderTypeNumber(kWord6DoubleType), color, spacing);
    if (w == kWord6Thick)
        return Line(kWord6LineUnit, BorderTypeNumber(kWord6ThickType), color, spacing);
    return Line(kWord6LineUnit * static_cast<int32_t>(w), brc >> 3 & 3, color, spacing);
}

TBorderLine DocBrc80(std::string_view bytes)
{
    const platform::LittleEndianView v(bytes);
    const uint32_t brc = v.U32(0);
    if (brc == kWord97None)
        return NoLine();
    if (brc == 0)
        return ZeroLine();
    // Width is in eighths of a point, multiplied first so that 4 gives 10 twips and not 0.
    return Line((brc & 0xFF) * kTwipsPerPoint / kEighthsPerPoint, ClampType(brc >> 8 & 0xFF),
                DocIcoColor(brc >> 16 & 0xFF),
                static_cast<int32_t>(brc >> 24 & 0x1F) * kTwipsPerPoint);
}

TBorderLine DocBrc(std::string_view bytes)
{
    const platform::LittleEndianView v(bytes);
    // Only the second half decides between none and blank, so a line whose colour is 0 is still a
    // line.
    const uint32_t high = v.U32(4);
    if (high == kWord97None)
        return NoLine();
    if (high == 0)
        return ZeroLine();
    return Line(static_cast<int32_t>(high & 0xFF) * kTwipsPerPoint / kEighthsPerPoint,
                ClampType(high >> 8 & 0xFF), v.S32(0),
                static_cast<int32_t>(high >> 16 & 0x1F) * kTwipsPerPoint);
}

TDocShading DocReadShading(std::string_view bytes)
{
    const platform::LittleEndianView v(bytes);
    return {v.S32(0), v.S32(4), v.U16(8)};
}
