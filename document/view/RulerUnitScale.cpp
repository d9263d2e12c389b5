#include "document/view/RulerUnitScale.h"

namespace {

// By TMeasureUnit: cm, inch, point, pica, mm.
constexpr RulerUnitScale kScales[] = {
    {100, 16, 4, 6}, {100, 16, 8, 6}, {3600, 20, 6, 6}, {600, 16, 6, 6}, {2000, 16, 10, 6}};

} // namespace

const RulerUnitScale &GetRulerUnitScale(TMeasureUnit unit)
{
    return kScales[static_cast<int>(unit)];
}
