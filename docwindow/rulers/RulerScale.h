#pragma once
// The ruler's numbered step and its subdivisions for a unit and zoom: the step doubles
// until numbers are far enough apart, the subdivisions thin out until ticks are.
#include "foundation/MeasureUnits.h"

#include <cstdint>

struct TRulerScale
{
    int32_t MajorStep;    // hundredths of the unit between two numbers
    double MajorPixels;   // that step at the zoom
    int32_t Subdivisions; // of one numbered step
    double SubPixels;     // between two ticks
};

TRulerScale ComputeRulerScale(TMeasureUnit unit, int32_t zoomPercent);
// Hundredths of the unit as pixels at the zoom, unrounded.
double UnitHundredthsToPixels(int32_t hundredths, TMeasureUnit unit, int32_t zoomPercent);
