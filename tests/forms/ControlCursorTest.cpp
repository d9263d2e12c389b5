/*
 * Checks which cursor numbers give a system shape or a bitmap, and how the picture text becomes
 * images with hot spots. The first two tests create the application before they touch widgets or
 * pixmaps. The last one parses a text of its own with FindCursorPictureIn and compares single
 * pixels.
 */
#include "forms/ControlCursor.h"
#include "TestApplication.h"
#include "forms/CursorPictures.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ControlCursor, SystemCursorsByNumberPicturesForTheRestAndNothingOutsideTheTable)
{
    TestApplication();
    struct Case
    {
        int32_t number;
        bool known;
        Qt::CursorShape shape; // the control's cursor afterwards
    } cases[] = {
        {3, true, Qt::SizeVerCursor},        {5, true, Qt::SizeHorCursor},
        {8, true, Qt::BitmapCursor},         {1, true, Qt::ArrowCursor},
        {20, true, Qt::PointingHandCursor},  {0, false, Qt::PointingHandCursor},
        {64, false, Qt::PointingHandCursor},
    };
    QWidget control;
    // The rows share one widget, so their order matters: 0 and 64 are refused, and the pointing
    // hand they expect is the one left by number 20.
    for (const Case &c : cases) {
        EXPECT_EQ(SetControlCursor(control, c.number), c.known) << c.number;
        EXPECT_EQ(control.cursor().shape(), c.shape) << c.number;
    }
}

// Every number the system does not draw has a picture of its own, and no two share one.
TEST(ControlCursor, EveryOwnCursorHasItsOwnPicture)
{
    TestApplication();
    const std::vector<int32_t> system = {1, 2, 3, 4, 5, 6, 7, 9, 20};
    std::vector<QImage> seen;
    for (int32_t number = 1; number <= 63; ++number) {
        if (std::find(system.begin(), system.end(), number) != system.end())
            continue;
        const QCursor cursor = ControlCursor(number);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        const QImage image = cursor.pixmap().toImage();
        ASSERT_FALSE(image.isNull()) << number;
        EXPECT_TRUE(cursor.hotSpot().x() < image.width() && cursor.hotSpot().y() < image.height())
            << number;
        // Comparing with the earlier pictures only is enough to cover each pair once.
        for (const QImage &other : seen)
            EXPECT_NE(image, other) << number;
        seen.push_back(image);
    }
}

TEST(CursorPictures, RowsAndComposedPicturesWithTheirHotSpots)
{
    // A blank line ends a picture drawn in rows. A composed one lists its parts after "=", each
    // with an offset, so BOTH has its hot spot at 1,2 and puts _BAR at 1,2.
    const char *text = "; a comment\n"
                       "_DOT 0 0\n"
                       "#.\n"
                       "\n"
                       "_BAR 0 0\n"
                       "yyy\n"
                       "\n"
                       "BOTH 1 2 = _DOT 0 0 _BAR 1 2\n"
                       "LOOP 0 0 = LOOP 0 0\n";
    const std::optional<CursorPicture> dot = FindCursorPictureIn(text, "_DOT");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->Image.size(), QSize(2, 1));
    EXPECT_EQ(dot->Image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dot->Image.pixel(1, 0), qRgb(255, 255, 255));

    const std::optional<CursorPicture> both = FindCursorPictureIn(text, "BOTH");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->HotSpot, QPoint(1, 2));
    // The width is the larger of 2 and 1 + 3, the height the larger of 1 and 2 + 1.
    EXPECT_EQ(both->Image.size(), QSize(4, 3)) << "the bar moved right by 1 and down by 2";
    EXPECT_EQ(both->Image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(both->Image.pixel(0, 2)), 0) << "clear where no part draws";
    EXPECT_EQ(both->Image.pixel(3, 2), qRgb(255, 230, 0));

    EXPECT_FALSE(FindCursorPictureIn(text, "NONE"));
    EXPECT_FALSE(FindCursorPictureIn(text, "LOOP")) << "a picture made of itself has no end";
}

} // namespace
