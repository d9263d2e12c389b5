#pragma once
// The interface scale in percent (100 to 150), read from the system data file at
// start-up; system metrics and interface sizes are scaled by it.
#include <cstdint>

int32_t InterfaceScalePercent();
void SetInterfaceScalePercent(int32_t percent);

// Scales value by the interface scale. A non-zero cap limits the factor: the cap is
// used in place of the scale when the scale is not below it.
void ScaleByUIPercent(int32_t &value, int32_t cap = 0);
