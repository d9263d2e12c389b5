/*
 * Converts lengths between twips and layout units, either at a fixed 16 units per twip or by a
 * zoom percentage, as the document's atScreenScale says. The public functions that take a document
 * differ in direction and in which of its two zooms they pass on. The arithmetic runs in 64 bits
 * and is clamped at the end, so the products cannot overflow on the way.
 */
#include "foundation/LayoutUnits.h"

#include "platform/MulDiv.h"

namespace {

// The negative side maps 1 - value through the positive rule so that both directions
// of the conversion meet again on negative values.
template <typename PositiveRule> int32_t ConvertSigned(int32_t value, PositiveRule rule)
{
    int64_t v = value;
    return platform::ClampToInt32(v >= 0 ? rule(v) : 1 - rule(1 - v));
}

// A zoom below 1 % cannot be divided by; such a document is taken at 100 %.
int64_t UsableZoom(int32_t zoom)
{
    return zoom >= 1 ? zoom : 100;
}

int32_t TwipsToSixteenths(int32_t twips)
{
    // Gives the same result as the mirrored rule in ConvertSigned: -1 becomes -31, and the way
    // back computes 1 - (32 + 8) / 16 = -1, whereas a plain -16 would come back as 0.
    return platform::ClampToInt32(twips >= 0 ? 16 * int64_t(twips) : 16 * int64_t(twips) - 15);
}

int32_t TwipsToZoomed(int32_t twips, int32_t zoom)
{
    int64_t z = UsableZoom(zoom);
    return ConvertSigned(twips, [z](int64_t t) {
        int64_t product = t * z;
        return product / 100 + (product % 100 >= 50 ? 1 : 0);
    });
}

int32_t ZoomedToTwips(int32_t units, int32_t zoom)
{
    int64_t z = UsableZoom(zoom);
    return ConvertSigned(units, [z](int64_t u) {
        int64_t product = u * 100;
        // Rounds halves up; doubling the remainder keeps the test exact for odd zooms.
        return product / z + (2 * (product % z) >= z ? 1 : 0);
    });
}

int32_t TwipsToUnitsAt(int32_t twips, const LayoutScale &document, int32_t zoom)
{
    return document.atScreenScale ? TwipsToZoomed(twips, zoom) : TwipsToSixteenths(twips);
}

int32_t UnitsToTwipsAt(int32_t units, const LayoutScale &document, int32_t zoom)
{
    return document.atScreenScale ? ZoomedToTwips(units, zoom) : LayoutUnitsToTwipsPlain(units);
}

} // namespace

int32_t LayoutUnitsToTwipsPlain(int32_t units)
{
    return ConvertSigned(units, [](int64_t u) { return (u + 8) / 16; });
}

int32_t TwipsToLayoutUnits(int32_t twips, const LayoutScale &document)
{
    return TwipsToUnitsAt(twips, document, document.zoomInEffect);
}

int32_t TwipsToLayoutUnitsAtZoom(int32_t twips, const LayoutScale &document)
{
    return TwipsToUnitsAt(twips, document, document.zoomSetting);
}

int32_t LayoutUnitsToTwips(int32_t units, const LayoutScale &document)
{
    return UnitsToTwipsAt(units, document, document.zoomInEffect);
}

int32_t LayoutUnitsToTwipsAtZoom(int32_t units, const LayoutScale &document)
{
    return UnitsToTwipsAt(units, document, document.zoomSetting);
}
