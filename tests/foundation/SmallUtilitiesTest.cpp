/*
 * Checks several small helpers: GUID text, date conversion, colour and margin scans of bitmaps,
 * and character advances. The bitmap tests paint small images whose right answer can be counted by
 * hand; the font test sets up the GUI application before it touches fonts.
 */
#include "foundation/GuidText.h"
#include "foundation/fonts/CharAdvance.h"
#include "foundation/pictures/BitmapScans.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/fonts/FontHandle.h"
#include "tests/support/GuiApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(NewGuidString, RandomVersionFourGuidsWithoutBraces)
{
    // The third group starts with the version digit 4 and the fourth with 8, 9, A or B, the
    // variant bits of a random GUID.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string guid = NewGuidString();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(DateTimeToSeconds, DaysAndTheWholeSecondsOfTheDay)
{
    // A day counts 86400 seconds. The third value is 86.4 microseconds short of a whole second, so
    // plain truncation would give 172800 instead of 172801.
    const std::pair<double, int64_t> cases[] = {
        {0.0, 0},
        {1.5, 86400 + 43200},
        {2.0 + 1.0 / 86400 - 1e-9, 2 * 86400 + 1}, // rounded to the millisecond first
        {46000.25, 46000LL * 86400 + 21600},
    };
    for (const auto &[dateTime, seconds] : cases)
        EXPECT_EQ(DateTimeToSeconds(dateTime), seconds) << dateTime;
}

TEST(BitmapScans, ColoursFromTheLastRowUp)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFF0000);
    picture.setPixel(1, 0, 0x00FF00);
    picture.setPixel(2, 0, 0xFF0000);
    picture.setPixel(0, 1, 0x0000FF);
    picture.setPixel(1, 1, 0x0000FF);
    picture.setPixel(2, 1, 0x123456);
    std::vector<uint32_t> colors;
    CollectColors(picture, colors);
    // The bottom row comes first, left to right, and a colour is listed once, at its first
    // appearance.
    EXPECT_EQ(colors, (std::vector<uint32_t>{0x0000FF, 0x123456, 0xFF0000, 0x00FF00}));

    QImage transparent(2, 2, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    colors.clear();
    CollectColors(transparent, colors);
    EXPECT_EQ(colors, (std::vector<uint32_t>{0xFFFFFF, 0x000000}));

    // Scanning stops after the row in which the list passes 256 colours.
    QImage many(300, 3, QImage::Format_RGB32);
    // Each pixel has its own value, 900 in all; the bottom row alone supplies 300, which already
    // passes the limit.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 300; ++x)
            many.setPixel(x, y, static_cast<QRgb>(y * 1000 + x));
    colors.clear();
    CollectColors(many, colors);
    EXPECT_EQ(colors.size(), 300u);
}

TEST(BitmapScans, MarginsAroundTheContentAreTrimmed)
{
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(40, 30, 20, 10, Qt::black);
    const TRect kept = TrimBitmapMargins(picture, 0xFFFFFF);
    // The black box covers x 40-59 and y 30-39. Five pixels are kept around it, and right and
    // bottom are exclusive: 60 + 5 = 65, 40 + 5 = 45.
    EXPECT_EQ(kept.top, 25);
    EXPECT_EQ(kept.bottom, 45);
    EXPECT_EQ(kept.left, 35);
    EXPECT_EQ(kept.right, 65);

    QImage blank(100, 80, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const TRect least = TrimBitmapMargins(blank, 0xFFFFFF);
    EXPECT_EQ(least.Width(), 10);
    EXPECT_EQ(least.Height(), 10);
}

TEST(GetCharAdvance, TheSelectedFontsAdvanceOrNothing)
{
    EnsureGuiApp();
    QImage image(8, 8, QImage::Format_RGB32);
    platform::DeviceContext dc(image);
    EXPECT_EQ(GetCharAdvance(dc, U'W'), 0) << "no font selected";
    platform::FontDescription description;
    description.face = u"Liberation Mono";
    description.height = -20;
    const auto mono = platform::FontHandle::Create(description);
    dc.SelectFont(mono.get());
    EXPECT_GT(GetCharAdvance(dc, U'i'), 0);
    EXPECT_EQ(GetCharAdvance(dc, U'i'), GetCharAdvance(dc, U'W')) << "a fixed pitch";
    description.face = u"Liberation Sans";
    const auto sans = platform::FontHandle::Create(description);
    dc.SelectFont(sans.get());
    EXPECT_GT(GetCharAdvance(dc, U'W'), 2 * GetCharAdvance(dc, U'i'));
    // The fonts are declared after dc and so destroyed before it; deselecting keeps dc from
    // outliving the font it has selected.
    dc.SelectFont(nullptr);
}

} // namespace
