/*
 * Maps a rectangle edge by edge with one linear formula per axis, then puts the edges back in
 * order.
 */
#include "wordformats/GroupSpaceMapping.h"

#include <algorithm>

TSpaceRect GroupSpaceMapping::Map(const TSpaceRect &rect) const
{
    const double left = X(rect.Left), right = X(rect.Right);
    const double top = Y(rect.Top), bottom = Y(rect.Bottom);
    // Sorted after mapping, because a space or target that runs backwards swaps the edges.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

double GroupSpaceMapping::X(double x) const
{
    return Along(x, space_.Left, space_.Right, target_.Left, target_.Right);
}

double GroupSpaceMapping::Y(double y) const
{
    return Along(y, space_.Top, space_.Bottom, target_.Top, target_.Bottom);
}

double GroupSpaceMapping::Along(double value, double from, double to, double targetFrom,
                                double targetTo) const
{
    // Space 0 to 200 onto 100 to 500 gives scale 2, so 50 becomes 200.
    const double scale = to == from ? 0 : (targetTo - targetFrom) / (to - from);
    return std::clamp(targetFrom + (value - from) * scale, -limit_, limit_);
}
