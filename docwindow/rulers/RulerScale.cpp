/*
 * Chooses the distance between a ruler's numbers and the ticks between them, starting from the
 * unit's table entry and adapting it to the zoom.
 */
#include "docwindow/rulers/RulerScale.h"

#include "document/view/RulerUnitScale.h"
#include "foundation/ScreenUnits.h"
#include "platform/LengthUnits.h"

namespace {

constexpr double kFullZoom = 100.0;

// 4 and 6 drop to 2, 8 to 4, anything else halves (10, 5, 2, 1).
int32_t FewerSubdivisions(int32_t n)
{
    if (n == 4 || n == 6)
        return 2;
    if (n == 8)
        return 4;
    return n / 2;
}

} // namespace

double UnitHundredthsToPixels(int32_t hundredths, TMeasureUnit unit, int32_t zoomPercent)
{
    // For example, 1440 twips at 96 dpi and 50 percent zoom are 48 pixels.
    return UnitHundredthsToTwips(hundredths, unit) * ScreenDpi() / double(kTwipsPerInch) *
           zoomPercent / kFullZoom;
}

TRulerScale ComputeRulerScale(TMeasureUnit unit, int32_t zoomPercent)
{
    const RulerUnitScale &table = GetRulerUnitScale(unit);
    TRulerScale scale{};
    scale.MajorStep = table.BaseStep;
    scale.MajorPixels = UnitHundredthsToPixels(scale.MajorStep, unit, zoomPercent);
    // The test for a positive size ends the loop at zero zoom, where doubling would never reach
    // the minimum.
    while (scale.MajorPixels > 0 && scale.MajorPixels < table.MinPixels) {
        scale.MajorStep *= 2;
        scale.MajorPixels = UnitHundredthsToPixels(scale.MajorStep, unit, zoomPercent);
    }
    // Ticks are judged on the undoubled step. If 20 pixels were doubled to 40, 4 subdivisions are
    // tested at 5 pixels but drawn 10 apart.
    const double basePixels = UnitHundredthsToPixels(table.BaseStep, unit, zoomPercent);
    scale.Subdivisions = table.Subdivisions;
    while (scale.Subdivisions >= 2 && basePixels / scale.Subdivisions < table.MinSubPixels)
        scale.Subdivisions = FewerSubdivisions(scale.Subdivisions);
    scale.SubPixels = scale.MajorPixels / scale.Subdivisions;
    return scale;
}
