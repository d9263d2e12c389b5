/*
 * Sets a shape's type, fill, line and rule properties to fixed values, keeping of the properties
 * it touches only a height above zero.
 */
#include "document/shapes/HorizontalLineDefaults.h"

#include "document/shapes/TShapeProps.h"

namespace {

constexpr int32_t kShapeTypeRectangle = 1;
constexpr int32_t kSpFilled = 443;
constexpr int32_t kSpLine = 508;

} // namespace

void SetHorizontalLineDefaults(TShapeProps &props)
{
    props.SetProp(kSpShapeType, kShapeTypeRectangle);
    // A height of 1 passes here; ValidRuleHeight is what turns it into 30.
    if (props.GetProp(kSpHeightHR) <= 0)
        props.SetProp(kSpHeightHR, kDefaultRuleHeight);
    props.SetProp(kSpFilled, 1);
    props.SetProp(kSpLine, 0);
    for (int32_t number : {kSpStandardHR, kSpNoShadeHR, kSpHorizRule})
        props.SetProp(number, 1);
}
