/*
 * Compares twip values with a small tolerance and snaps a dragged or entered position to the
 * ruler. Snapping starts from the nearest grid point of the current measure unit and then lets
 * nearby existing positions win over it. Distances are taken in 64 bits, so even the unset marker
 * can be compared without overflow.
 */
#include "document/TableGeometry.h"

#include "foundation/MeasureUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kNearTwips = 3;
constexpr int32_t kSnapReach = 96;
constexpr int32_t kUnsetValue = INT32_MIN;

// The ruler's step (hundredths of the unit) and its subdivisions, by TMeasureUnit.
struct RulerStep
{
    int32_t hundredths;
    int32_t subdivisions;
};
constexpr RulerStep kRulerSteps[] = {{100, 4}, {100, 8}, {3600, 6}, {600, 6}, {2000, 10}};

int64_t Distance(int32_t a, int32_t b)
{
    return std::llabs(static_cast<int64_t>(a) - b);
}

// The grid is half a ruler subdivision: a step of 1440 twips in 4 parts gives x = 180, so 500
// moves to 540. The trip through hundredths then makes the result a value the unit can display.
int32_t GridPoint(int32_t value, TMeasureUnit unit)
{
    const RulerStep step = kRulerSteps[static_cast<int>(unit)];
    const double x = UnitHundredthsToTwips(step.hundredths, unit) / double(step.subdivisions) * 0.5;
    // nearbyint rounds halves to even in the default rounding mode.
    const int32_t grid =
        platform::ClampToInt32(static_cast<int64_t>(std::nearbyint(x * std::nearbyint(value / x))));
    return UnitHundredthsToTwips(TwipsToUnitHundredths(grid, unit), unit);
}

} // namespace

int32_t TwipsDifference(int32_t a, int32_t b)
{
    return TwipsNearlyEqual(a, b) ? 0 : a - b;
}

bool TwipsNearlyEqual(int32_t a, int32_t b)
{
    return Distance(a, b) <= kNearTwips;
}

// The last match in the list wins, not the closest: 100 in {101, 98} returns 98.
int32_t FindNearlyEqualValue(int32_t value, std::span<const int32_t> values)
{
    const auto hit = std::find_if(values.rbegin(), values.rend(),
                                  [value](int32_t v) { return TwipsNearlyEqual(v, value); });
    return hit == values.rend() ? value : *hit;
}

int32_t SnapToRulerGrid(int32_t value, int32_t extra, std::span<const int32_t> list,
                        bool altOverride)
{
    if (altOverride)
        return value;
    int32_t result = GridPoint(value, CurrentMeasureUnit());
    // The reach is at least 96 twips, so a candidate can beat a closer grid point: for 500 with
    // grid 540, a candidate at 420 is taken, being 80 away.
    int64_t reach = std::max<int64_t>(kSnapReach, Distance(value, result));
    auto consider = [&](int32_t candidate) {
        if (candidate != kUnsetValue && Distance(value, candidate) < reach) {
            result = candidate;
            reach = Distance(value, candidate);
        }
    };
    // A later candidate must be strictly closer, so on a tie extra beats the list and later list
    // entries beat earlier ones.
    consider(extra);
    std::for_each(list.rbegin(), list.rend(), consider);
    return result;
}
