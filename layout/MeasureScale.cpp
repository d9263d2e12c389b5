/*
 * Converts lengths by applying the layout scale and the DPI ratio, in reverse order on the way
 * back.
 */
#include "layout/MeasureScale.h"

#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

namespace {

} // namespace

int32_t MeasureScale::FromTwips(int32_t twips) const
{
    return platform::MulDiv(TwipsToLayoutUnits(twips, layout), dpi, kTwipsPerInch);
}

int32_t MeasureScale::ToTwips(int32_t units) const
{
    return LayoutUnitsToTwips(platform::MulDiv(units, kTwipsPerInch, dpi), layout);
}

int32_t MeasureScale::FontHeight(int32_t halfPoints) const
{
    // At 16 units per pixel and 96 DPI, 24 half-points give -(24 x 16 x 96 / 144) = -256.
    return -platform::MulDiv(TwipsToLayoutUnits(halfPoints, layout), dpi, kHalfPointsPerInch);
}
