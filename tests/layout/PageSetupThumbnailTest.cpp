/*
 * Paints the page setup preview into a 200 x 150 image in memory and checks it against positions
 * worked out by hand from the scale in twips per pixel. The painting tests build a setup with
 * Letter, adjust a request and hand it to Thumbnail, then compare the whole image or read single
 * pixels through At, which returns colours in the byte order of the constants. The last test
 * paints nothing and checks only the arithmetic that fits columns to the text width.
 */
#include "layout/PageSetupThumbnail.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kBackground = 0x00FF00;
const TThumbnailColors kColors{0xFFFFFF, 0x0000FF, 0xFF0000, 0x000000};

// Sizes are in twips, 1440 to the inch, so the page is 8.5 x 11 inches. The text width follows
// from the margins: 1800 and 1800 leave 8640, 1800 and 720 leave 9720.
TPageSetup Letter(int32_t left, int32_t right, uint8_t mirror)
{
    TPageSetup setup{};
    setup.PageWidth = 12240;
    setup.PageHeight = 15840;
    setup.LeftMargin = left;
    setup.RightMargin = right;
    setup.TopMargin = 1440;
    setup.BottomMargin = 1440;
    setup.MirrorMargins = mirror;
    setup.TextWidth = setup.PageWidth - left - right;
    return setup;
}

QImage Thumbnail(const TThumbnailRequest &request)
{
    QImage image(200, 150, QImage::Format_RGB32);
    // Black differs from the green background, so a pixel the painter skips fails the comparison
    // with an all-green image.
    image.fill(Qt::black);
    platform::DeviceContext dc(image);
    PaintPageSetupThumbnail(dc, {0, 0, 200, 150}, kBackground, request, kColors);
    return image;
}

// The pixel as 0x00BBGGRR.
uint32_t At(const QImage &image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return uint32_t(qRed(rgb)) | (uint32_t(qGreen(rgb)) << 8) | (uint32_t(qBlue(rgb)) << 16);
}

TEST(PageSetupThumbnail, MixedValuesLeaveTheBackgroundOnly)
{
    const struct
    {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*mix)(TPageSetup &);
    } cases[] = {
        {"width", [](TPageSetup &s) { s.PageWidth = kUnsetPageSetupValue; }},
        {"left margin", [](TPageSetup &s) { s.LeftMargin = kUnsetPageSetupValue; }},
        {"bottom margin", [](TPageSetup &s) { s.BottomMargin = kUnsetPageSetupValue; }},
        {"mirrored margins", [](TPageSetup &s) { s.MirrorMargins = kUnsetPageSetupByte; }},
    };
    for (const auto &c : cases) {
        TThumbnailRequest request;
        request.Setup = Letter(1800, 1800, 0);
        // The frame is asked for, so the comparison of whole images also proves that a mixed value
        // suppresses the frame.
        request.Flags = kThumbnailFrame;
        c.mix(request.Setup);
        QImage expected(200, 150, QImage::Format_RGB32);
        // The same green as kBackground, whose value reads alike in either byte order.
        expected.fill(QColor(0, 255, 0));
        EXPECT_EQ(Thumbnail(request), expected) << c.what;
    }
}

TEST(PageSetupThumbnail, MirroredMarginsShowTwoPagesWithTheFirstSwapped)
{
    // No frame flag is set here, so the pixels right beside the pages, 9 and 189, must show the
    // background.
    TThumbnailRequest request;
    request.Setup = Letter(1800, 720, 1);
    const QImage image = Thumbnail(request);
    // k = 24480 / 175 twips per pixel: pages 87 x 113 at x 10 and 102, top 18; text top 28.
    const int row = 60;
    EXPECT_EQ(At(image, 9, row), kBackground);
    EXPECT_EQ(At(image, 10, row), kColors.Page);
    EXPECT_EQ(At(image, 96, row), kColors.Page);
    for (int x = 97; x < 102; ++x)
        EXPECT_EQ(At(image, x, row), kBackground) << x;
    EXPECT_EQ(At(image, 102, row), kColors.Page);
    EXPECT_EQ(At(image, 188, row), kColors.Page);
    EXPECT_EQ(At(image, 189, row), kBackground);

    // The first page's left margin is the narrow one (720 twips, 5 pixels); the second
    // keeps 1800 twips (12 pixels) on the left.
    const int textTop = 28;
    // The text is 9720 twips wide, 69 pixels at this scale, so it covers 10 + 5 = 15 to 83 on the
    // first page and 102 + 12 = 114 to 182 on the second.
    EXPECT_EQ(At(image, 14, textTop), kColors.Page);
    EXPECT_EQ(At(image, 15, textTop), kColors.TextLine);
    EXPECT_EQ(At(image, 83, textTop), kColors.TextLine);
    EXPECT_EQ(At(image, 84, textTop), kColors.Page);
    EXPECT_EQ(At(image, 113, textTop), kColors.Page);
    EXPECT_EQ(At(image, 114, textTop), kColors.TextLine);
    EXPECT_EQ(At(image, 182, textTop), kColors.TextLine);
    EXPECT_EQ(At(image, 183, textTop), kColors.Page);
    // The top margin of 1440 twips is 10 pixels, which puts the first text row at 18 + 10 = 28 and
    // leaves row 27 blank.
    EXPECT_EQ(At(image, 15, textTop - 1), kColors.Page);
}

TEST(PageSetupThumbnail, CentredPageNumberMarkSitsMidTextInTheTopMargin)
{
    const TThumbnailPageNumber number{false, pnCentre};
    TThumbnailRequest request;
    request.Setup = Letter(1800, 1800, 0);
    request.Flags = kThumbnailFrame;
    const QImage plain = Thumbnail(request);
    // The request keeps the address of number, so number has to outlive the call that paints.
    request.PageNumber = &number;
    const QImage numbered = Thumbnail(request);
    // k = 15840 / 130: the page is 100 x 130 at (50, 10); text from x 64, 70 wide; the
    // top margin is 11 pixels.
    for (int x = 98; x < 100; ++x)
        for (int y = 14; y < 17; ++y)
            EXPECT_EQ(At(numbered, x, y), kColors.TextLine) << x << "," << y;
    // The mark is 2 x 3 pixels. The text's middle is 64 + 35 = 99, giving columns 98 and 99, and
    // (11 - 3) / 2 = 4 rows below the page top at 10 give rows 14 to 16. These four pixels border
    // it on each side.
    EXPECT_EQ(At(numbered, 97, 15), kColors.Page);
    EXPECT_EQ(At(numbered, 100, 15), kColors.Page);
    EXPECT_EQ(At(numbered, 98, 13), kColors.Page);
    EXPECT_EQ(At(numbered, 98, 17), kColors.Page);
    // The frame, one pixel outside the page, and its shadow stay where they were.
    for (const auto &[x, y] : {std::pair{49, 60}, std::pair{150, 60}, std::pair{151, 60},
                               std::pair{80, 9}, std::pair{80, 140}, std::pair{80, 141}}) {
        EXPECT_EQ(At(numbered, x, y), kColors.Frame) << x << "," << y;
        EXPECT_EQ(At(plain, x, y), kColors.Frame) << x << "," << y;
    }
}

TEST(PageSetupThumbnail, SectionColumnsAndTheOtherTextOfALayoutKind)
{
    TSectionFormat section{};
    SetDefaultSectionFormat(section);
    section.ColumnCount = 2;
    section.LineBetween = 1;
    TThumbnailRequest request;
    request.Setup = Letter(1800, 1800, 1); // a section turns the two-page view off
    request.Section = &section;
    request.LayoutKind = 2;
    const QImage image = Thumbnail(request);
    // A single page starts at x 50. In the two-page view x 45 would fall inside the first page, so
    // background here proves that the section overrides the mirrored margins.
    EXPECT_EQ(At(image, 45, 60), kBackground);
    // Text top 21, d = 107: other text in the first fifth, the section from 21 + 25.
    EXPECT_EQ(At(image, 64, 21), kColors.OutsideLine);
    EXPECT_EQ(At(image, 64, 46), kColors.TextLine);
    // Columns of 3960 twips (32 px) with a 720 gap: the line between them at the gap's middle.
    EXPECT_EQ(At(image, 64 + 34, 46), kColors.Page);
    // The middle of the gap is 3960 + 360 = 4320 twips from the text's left edge, 35 pixels at
    // 15840 / 130 twips per pixel.
    EXPECT_EQ(At(image, 64 + 35, 47), kColors.TextLine);
}

TEST(PageSetupThumbnail, UnequalColumnsAreFittedToTheTextWidth)
{
    TSectionFormat section{};
    SetDefaultSectionFormat(section);
    section.ColumnCount = 3;
    section.EqualWidths = 0;
    section.Columns[0] = {0, 2000, 720, 0, 0};
    section.Columns[1] = {0, 3000, 720, 0, 0};
    section.Columns[2] = {0, 4000, 720, 0, 0};
    TPageSetup setup = Letter(1440, 1440, 0);
    setup.TextWidth = 9360;
    // Two gaps of 720 lie between three columns, leaving 9360 - 1440 = 7920 twips for widths that
    // add up to 9000. Each width is scaled by 7920 / 9000 = 0.88, so 2000 becomes 1760; the third
    // column's own 720 does not count.
    FitColumnWidthsToTextWidth(section, setup);
    EXPECT_EQ(section.Columns[0].Width, 1760);
    EXPECT_EQ(section.Columns[1].Width, 2640);
    EXPECT_EQ(section.Columns[2].Width, 3520);
}

} // namespace
