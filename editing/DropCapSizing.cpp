/*
 * Finds the font size at which dropped letters fill the lines beside them, with the raise and
 * frame offset that go with it. MeasureTextBeside reads the metrics of the following text,
 * DropCapTargetHeight turns them into a height, and FindDropCapSize searches for the size staying
 * under it. Lengths pass between them in measuring units; only the final results become points and
 * twips.
 */
#include "editing/DropCapSizing.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"
#include "platform/fonts/GlyphBlackBox.h"

#include <algorithm>

namespace {

constexpr int32_t kMeasureFactor = 16; // measuring units per pixel
constexpr int32_t kMultipleSingle = 240;
constexpr int32_t kSmallestSize = 2;   // half-points
constexpr int32_t kLargestSize = 2000; // half-points
constexpr int32_t kSixteenthsPerTwip = 16;
constexpr int32_t kSixteenthsPerPoint = 320;

const TSharedFont &MeasuringFont(const TCharAttrs &format, int32_t halfPoints, int32_t dpi)
{
    // A negative height asks for the character height without internal leading. At 96 dpi 24
    // half-points give 16 * 24 * 96 / 144 = 256, sixteen times the 16 pixels on screen.
    const int32_t height = -platform::MulDiv(kMeasureFactor * halfPoints, dpi, kHalfPointsPerInch);
    return FontManager().SelectSharedFont(FontAttrs(format.Attr), height, false, nullptr);
}

int32_t TwipsToUnits(int32_t twips, int32_t dpi)
{
    return platform::MulDiv(kMeasureFactor * twips, dpi, kTwipsPerInch);
}

// Measuring units to sixteenths of a twip.
int32_t Sixteenths(int32_t units, int32_t dpi)
{
    // Units are sixteenths of a pixel, so 256 units at 96 dpi give 3840 sixteenths, or 240 twips.
    return platform::MulDiv(units, kTwipsPerInch, dpi);
}

struct GlyphExtent
{
    int32_t Ascent = 0;
    int32_t Descent = 0;
};

GlyphExtent LettersExtent(const TSharedFont &font, const WideString &letters)
{
    GlyphExtent extent;
    if (!font.Handle())
        return extent;
    for (char16_t ch : letters) {
        const platform::GlyphBlackBox box = platform::BlackBoxOf(*font.Handle(), ch);
        extent.Ascent = std::max(extent.Ascent, box.ascent);
        extent.Descent = std::max(extent.Descent, box.height - box.ascent);
    }
    return extent;
}

} // namespace

DropCapTextMetrics MeasureTextBeside(TDoc &doc, int32_t par, int32_t letters)
{
    const int32_t dpi = doc.ScreenDpi();
    TCharAttrs format;
    GetParCharFormatAt(doc, par, letters + 1, format);
    DropCapTextMetrics text;
    auto take = [&] {
        const TSharedFont &font = MeasuringFont(format, format[caSize], dpi);
        text.LineHeight = std::max(text.LineHeight, font.LineHeight());
        text.InternalLeading = font.Metrics().internalLeading;
        text.Descent = font.Descent();
    };
    take();
    int32_t offset = 0;
    ParTextItem item;
    const TPar &p = *doc.ParagraphAt(par);
    for (int32_t pos = 0; NextTextItem(p.Text(), pos, item);) {
        if (!item.IsCode)
            offset += item.Bytes / 2;
        else if (IsCharCode(item.Code))
            ++offset;
        else if (IsAttrCode(item.Code) && offset > letters) {
            format[item.Code] = int32_t(item.Value);
            take();
        }
    }
    return text;
}

int32_t DropCapTargetHeight(const TDoc &doc, int32_t par, const DropCapTextMetrics &text,
                            int32_t lines)
{
    const TParAttrs &attrs = doc.ParagraphAt(par)->Attrs();
    const int32_t spacing = attrs.LineSpacing;
    const int32_t dpi = doc.ScreenDpi();
    int32_t pitch = text.LineHeight;
    // With a multiple, spacing counts in 240ths of a line: 360 on a height of 300 gives 300 + 300
    // * 120 / 240 = 450. Otherwise a negative spacing is an exact pitch in twips and a positive
    // one a minimum.
    if (attrs.LineMultiple == 1) {
        if (spacing != kMultipleSingle)
            pitch += platform::MulDiv(text.LineHeight, spacing - kMultipleSingle, kMultipleSingle);
        pitch = std::max(pitch, 1);
    } else if (spacing < 0) {
        pitch = TwipsToUnits(-spacing, dpi);
    } else {
        pitch = std::max(pitch, TwipsToUnits(spacing, dpi));
    }
    // The letters span all line pitches but one, plus one line without its leading and descent:
    // three single lines of 300 with leading 40 and descent 60 give 600 + 200 = 800.
    return (lines - 1) * pitch + text.LineHeight - text.InternalLeading - text.Descent;
}

// The glyphs grow with the size, so the first size that reaches the target is found by
// halving: the size before it is the answer a walk up from the smallest would give.
DropCapSize FindDropCapSize(const TCharAttrs &format, const WideString &letters,
                            const DropCapTextMetrics &text, int32_t target, int32_t dpi)
{
    auto reaches = [&](int32_t size) {
        const GlyphExtent e = LettersExtent(MeasuringFont(format, size, dpi), letters);
        return e.Ascent + e.Descent >= target;
    };
    int32_t low = kSmallestSize;
    // This bound is never measured; when no size reaches the target it stays, and the answer is
    // the largest size.
    int32_t high = kLargestSize + 1; // the first size that reaches, or past the last
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (reaches(middle))
            high = middle;
        else
            low = middle + 1;
    }
    DropCapSize size;
    // Even the smallest size reaches the target, as it also does for a target of zero or less.
    if (high == kSmallestSize)
        return size;
    size.Found = true;
    size.HalfPoints = high - 1;
    const TSharedFont &font = MeasuringFont(format, size.HalfPoints, dpi);
    const GlyphExtent e = LettersExtent(font, letters);
    // With leading 40, ascent 700, no glyph descent and text descent 60, t is 770 and below is 30
    // - 154 = -124. At 96 dpi that lowers the letters by about 6 points and gives an offset of
    // -721 twips.
    const int32_t t = text.InternalLeading + e.Ascent + e.Descent + text.Descent / 2;
    const int32_t below = text.Descent / 2 + e.Descent - platform::MulDiv(t, 20, 100);
    size.Raise = platform::MulDiv(Sixteenths(below, dpi), 1, kSixteenthsPerPoint);
    size.VerticalOffset = -(Sixteenths(t, dpi) / kSixteenthsPerTwip);
    return size;
}
