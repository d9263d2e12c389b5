#pragma once
// The ruler's scale by measurement unit: the numbered step and its subdivisions, and the
// shortest pixel distances at which numbers and subdivision ticks are still drawn. Ruler
// snapping works to half a subdivision of the same step.
#include "foundation/MeasureUnits.h"

#include <cstdint>

struct RulerUnitScale
{
    int32_t BaseStep;     // hundredths of the unit
    int32_t MinPixels;    // between two numbers
    int32_t Subdivisions; // of one base step
    int32_t MinSubPixels; // between two subdivision ticks
};

const RulerUnitScale &GetRulerUnitScale(TMeasureUnit unit);
