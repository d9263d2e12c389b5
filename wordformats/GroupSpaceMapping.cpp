#include "wordformats/GroupSpaceMapping.h"

#include <algorithm>

TSpaceRect GroupSpaceMapping::Map(const TSpaceRect &rect) const
{
    const double left = Along(rect.Left, space_.Left, space_.Right, target_.Left, target_.Right);
    const double right = Along(rect.Right, space_.Left, space_.Right, target_.Left, target_.Right);
    const double top = Along(rect.Top, space_.Top, space_.Bottom, target_.Top, target_.Bottom);
    const double bottom =
        Along(rect.Bottom, space_.Top, space_.Bottom, target_.Top, target_.Bottom);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

double GroupSpaceMapping::Along(double value, double from, double to, double targetFrom,
                                double targetTo) const
{
    const double scale = to == from ? 0 : (targetTo - targetFrom) / (to - from);
    return std::clamp(targetFrom + (value - from) * scale, -limit_, limit_);
}
