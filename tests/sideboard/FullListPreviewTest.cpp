// The full-size preview's places: the button in a preview's corner and the pop-up kept on
// the screen.
#include "sideboard/lists/FullListPreview.h"

#include <gtest/gtest.h>

namespace {

TEST(FullListPreviewTest, TheButtonSitsInsideTheBottomRightCorner)
{
    const QRect item(10, 20, 120, 170); // right 129, bottom 189
    EXPECT_EQ(FullPreviewButtonPlace(item, 28, 0), QPoint(102, 162));
    EXPECT_EQ(FullPreviewButtonPlace(item, 28, 17), QPoint(85, 162)) << "left of a scroll bar";
}

TEST(FullListPreviewTest, ThePopupStaysOnTheWorkArea)
{
    const QRect area(0, 0, 1600, 1000);
    const QSize size(300, 400);
    struct Case
    {
        const char *name;
        QPoint anchor;
        QPoint expected;
    } cases[] = {
        {"room everywhere", {100, 100}, {100, 100}},
        {"past the right edge: left of the anchor", {1400, 100}, {1100, 100}},
        {"past the bottom: above the anchor", {100, 700}, {100, 300}},
        {"both", {1400, 700}, {1100, 300}},
        {"left of the work area", {-50, -20}, {0, 0}},
    };
    for (const Case &c : cases) {
        const QRect rect = FullPreviewPopupRect(c.anchor, size, area);
        EXPECT_EQ(rect.topLeft(), c.expected) << c.name;
        EXPECT_EQ(rect.size(), size) << c.name;
    }
    // Too tall for the space above as well: kept at the work area's top.
    EXPECT_EQ(FullPreviewPopupRect({100, 900}, {300, 950}, area).top(), 0);
}

} // namespace
