/*
 * Checks the spotlight on small in-memory images: how its flag bits give a darkness level, how
 * pixels outside the bright rectangle turn grey or blurred, and how that rectangle grows. Expected
 * colours are exact integer results, so a change in rounding fails here.
 */
#include "layout/Spotlight.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(SpotlightTest, LevelComesFromTheHighestDarknessBit)
{
    // Lower bits don't add to the level: 0x16 sets 0x10, 0x04 and 0x02 and still gives 4.
    const std::pair<uint32_t, int32_t> cases[] = {
        {0, 0},    {kSpotlightBlur, 0}, {0x02, 1}, {0x04, 2},
        {0x08, 3}, {0x10, 4},           {0x16, 4}, {0x0A, 3},
    };
    for (auto [bits, level] : cases)
        EXPECT_EQ(SpotlightLevel(bits), level) << bits;
    EXPECT_FALSE(SpotlightDarkens(kSpotlightWholeColumn | kSpotlightFollowCaret));
    // Blur counts as darkening although its level is 0.
    EXPECT_TRUE(SpotlightDarkens(kSpotlightBlur));
}

TEST(SpotlightTest, LevelFourTurnsTheRestGreyAtAThird)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(90, 0, 0));
    ApplySpotlight(image, {0, 0, 20, 10}, {5, 4, 15, 6}, kSpotlightLevel4);
    EXPECT_EQ(image.pixel(0, 0), qRgb(85, 85, 85));
    // The channel sum is divided by 9: 90 / 9 gives 10, and white's 765 / 9 gives 85.
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 10, 10));
    EXPECT_EQ(image.pixel(19, 9), qRgb(85, 85, 85));
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 255, 255)); // the lit lines
    EXPECT_EQ(image.pixel(14, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 5), qRgb(85, 85, 85));
}

TEST(SpotlightTest, WithoutDarknessOrBlurNothingChanges)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(30, 60, 90));
    const QImage before = image;
    ApplySpotlight(image, {0, 0, 8, 8}, {2, 2, 4, 4},
                   kSpotlightWholeColumn | kSpotlightFollowCaret);
    EXPECT_EQ(image, before);
}

TEST(SpotlightTest, BlurAveragesElevenPixelsOfTheRow)
{
    QImage image(30, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(10, 0, qRgb(0, 0, 0));
    ApplySpotlight(image, {0, 0, 30, 1}, {}, kSpotlightBlur);
    EXPECT_EQ(qRed(image.pixel(4, 0)), 255); // the black pixel is 6 away
    // The window reaches five pixels either way, so ten white pixels and a black one give 45900 /
    // 198, cut to 231.
    EXPECT_EQ(qRed(image.pixel(5, 0)), 6 * 10 * 765 / 198);
    EXPECT_EQ(qRed(image.pixel(15, 0)), 6 * 10 * 765 / 198);
    EXPECT_EQ(qRed(image.pixel(16, 0)), 255);
    EXPECT_EQ(qRed(image.pixel(0, 0)), 255); // the row counts as preceded by white
    EXPECT_EQ(qRed(image.pixel(29, 0)), 255);
}

TEST(SpotlightTest, BrightRectangleGrowsCentredToTheMinimumHeight)
{
    EXPECT_EQ(GrowToMinimumHeight({0, 100, 50, 120}, 60), (TRect{0, 80, 50, 140}));
    EXPECT_EQ(GrowToMinimumHeight({0, 100, 50, 120}, 10), (TRect{0, 100, 50, 120}));
}

} // namespace
