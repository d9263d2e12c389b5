// The resize borders of the customised toolbar: red on the edge that drags it, blue on the
// others, per place of the bar.
#include "app/shell/toolbars/CustomizeBorders.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomizeBordersTest, TheDraggingEdgeIsRedTheOthersBlue)
{
    constexpr auto N = TBorderColor::None;
    constexpr auto B = TBorderColor::Blue;
    constexpr auto R = TBorderColor::Red;
    struct Case
    {
        const char *name;
        TCustomizedBar bar;
        TCustomizeBorders expected; // left, right, top, bottom
    };
    const Case cases[] = {
        {"top band, right edge drags", {3, false, false, false}, {B, R, B, N}},
        {"top band, left edge drags", {3, true, false, false}, {R, B, B, N}},
        {"the Help toolbar keeps its right edge", {30, false, false, false}, {B, B, B, B}},
        {"inner bar of a top band's pop-up", {3, false, false, true}, {B, R, B, B}},
        {"vertical band: the bottom drags the rows", {3, false, true, false}, {B, R, B, R}},
        {"inner bar of a vertical band drags nothing", {3, true, true, true}, {B, B, B, B}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CustomizeBorders(c.bar), c.expected);
    }
}

} // namespace
