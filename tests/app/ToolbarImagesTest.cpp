// The toolbar image strip and its tables: which tile a command shows, the strip at each
// icon size and resolution, the toolbar metrics and the fixed sizes scaled at start-up.
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "app/shell/toolbars/ToolbarImageTables.h"
#include "app/wiring/ProgramToolbarPictures.h"
#include "forms/CommandPictures.h"
#include "foundation/ScreenUnits.h"
#include "tests/support/GuiApp.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks toolbar pictures from the command lookup through to the strip drawn at the current size.
// The usual path is to set the screen resolution, then the icon size, and then read the metrics,
// the strip or one command's bitmap. Resolution, images and fixed sizes are state shared by the
// whole program, so the fixture resets them after each test. The Compute functions take the
// resolution as an argument and are checked without touching that state.
constexpr int32_t kTileCount = 461;
// The pack test also offers a picture for this id, to show that commands without a tile are not
// looked up.
constexpr TCommandId kNoSuchCommand = 101;

class ToolbarImagesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void TearDown() override
    {
        // Tests may leave 144 dpi, a rebuilt strip and scaled sizes behind. Without this reset a
        // later test in the same process would measure against them.
        SetScreenDpi(kDesignDpi);
        FreeToolbarImages();
        InitToolbarSizes(kDesignDpi);
    }
};

TEST_F(ToolbarImagesTest, CommandsFindTheirTileDirectlyOrThroughTheirAlias)
{
    struct Case
    {
        TCommandId id;
        int32_t index;
    };
    const Case cases[] = {
        {kCmdCreateANewDocument, 1}, // the first tile
        {kCmdPage, 1},               // an alias of the new-document command
        {9502, 266},                 // an alias of 9332, "specify list formatting"
        {151130, 424},               // the split button's arrow
        {1000000035, 460},           // the last small tile
        {kNoSuchCommand, -1},        // neither a tile nor an alias
        {0, -1},                     // the unused tile 0 belongs to no command
        {3960, -1},                  // a split button without a picture
    };
    // The count includes the unused tile 0, so the indexes that commands can have run from 1 to
    // 460.
    EXPECT_EQ(ToolbarImageCount(), kTileCount);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetCommandImageIndex(c.id), c.index);
    }
}

TEST_F(ToolbarImagesTest, SplitButtonsAreTheListedCommands)
{
    EXPECT_TRUE(IsSplitButtonCommand(kCmdCreateANewDocument));
    // 3960 has image index -1 in the test above yet is a split button, so being split cannot be
    // derived from having a picture.
    EXPECT_TRUE(IsSplitButtonCommand(3960));
    EXPECT_TRUE(IsSplitButtonCommand(101120));
    EXPECT_FALSE(IsSplitButtonCommand(105));
}

TEST_F(ToolbarImagesTest, TheStoredStripHoldsEveryTileAtTwentyFourPixels)
{
    const QImage stored = LoadStoredToolbarStrip();
    // The tiles lie side by side in one row: 461 tiles of 24 pixels make a strip 11064 wide and 24
    // high.
    EXPECT_EQ(stored.size(), QSize(kTileCount * kStoredTileSize, kStoredTileSize));
    // Every tile that a command owns has a picture: some pixel is not transparent.
    for (int32_t tile = 1; tile < kTileCount; ++tile) {
        const QImage picture =
            stored.copy(tile * kStoredTileSize, 0, kStoredTileSize, kStoredTileSize);
        bool drawn = false;
        // Both loops end at the first pixel with any alpha, so only an entirely transparent tile
        // is read to its end and fails.
        for (int y = 0; y < kStoredTileSize && !drawn; ++y)
            for (int x = 0; x < kStoredTileSize && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << "tile " << tile;
    }
}

TEST_F(ToolbarImagesTest, MetricsFollowButtonSizeSpacingAndResolution)
{
    struct Case
    {
        int32_t dpi;
        bool compact;
        TToolbarButtonSize size;
        TToolbarMetrics expected; // I, C, G, P, S, hatch ring
    };
    // The second value is the icon size plus 6 with compact spacing and plus 8 without: 24 gives
    // 30 or 32 at 96 dpi. At 144 dpi icon and padding both grow by half, so 36 + 9 = 45 and 30 +
    // 12 = 42.
    const Case cases[] = {
        {96, true, tbsNormal, {24, 30, 2, 11, 9, 6}},
        {96, false, tbsNormal, {24, 32, 4, 13, 9, 6}},
        {96, true, tbsSmall, {20, 26, 2, 9, 7, 6}},
        {96, false, tbsLarge, {28, 36, 4, 15, 10, 6}},
        {144, true, tbsNormal, {36, 45, 3, 16, 13, 9}},
        {144, false, tbsSmall, {30, 42, 6, 16, 11, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, size " << int(c.size));
        EXPECT_EQ(ComputeToolbarMetrics(c.dpi, c.compact, c.size), c.expected);
    }
}

TEST_F(ToolbarImagesTest, NormalSizeAtDesignResolutionKeepsTheLoadedStrip)
{
    SetToolbarIconSize(true, tbsNormal);
    EXPECT_EQ(ToolbarMetrics().IconSize, 24);
    // At 24 pixels no resampling may take place: the strip must equal the stored one pixel for
    // pixel.
    EXPECT_EQ(ToolbarImageStrip(), LoadStoredToolbarStrip());
    const QImage picture = GetCommandImageBitmap(kCmdPage);
    // The alias resolves to tile 1, whose left edge is at 1 * 24 = 24.
    EXPECT_EQ(picture, LoadStoredToolbarStrip().copy(24, 0, 24, 24));
    // Index -1 has to end in a null image, not in a copy from a negative position.
    EXPECT_TRUE(GetCommandImageBitmap(kNoSuchCommand).isNull());
}

TEST_F(ToolbarImagesTest, SmallSizeNarrowsEveryTileButKeepsTheStripTwentyFourHigh)
{
    SetToolbarIconSize(true, tbsSmall);
    const QImage &strip = ToolbarImageStrip();
    // Only the width follows the icon size: 461 * 20 = 9220. The height stays 24, while a single
    // command's bitmap is cut to 20 by 20.
    EXPECT_EQ(strip.size(), QSize(kTileCount * 20, 24));
    EXPECT_EQ(GetCommandImageBitmap(kCmdCreateANewDocument).size(), QSize(20, 20));
    // A small tile stays 24 wide and is overdrawn by the next: the last one shows whole.
    const QImage stored = LoadStoredToolbarStrip();
    // The last tile starts at 460 * 20 = 9200 here and at 460 * 24 = 11040 in the stored strip.
    // Its left 20 columns must match unscaled. The format is converted first because QImage's
    // comparison also takes the format into account.
    EXPECT_EQ(strip.copy((kTileCount - 1) * 20, 0, 20, 24),
              stored.copy((kTileCount - 1) * 24, 0, 20, 24).convertToFormat(strip.format()));
}

TEST_F(ToolbarImagesTest, AtOneHundredFortyFourDpiEveryTileIsScaledUp)
{
    // The resolution has to be set before the icon size, so that the strip is built for it: 24 *
    // 144 / 96 = 36.
    SetScreenDpi(144);
    SetToolbarIconSize(true, tbsNormal);
    EXPECT_EQ(ToolbarMetrics().IconSize, 36);
    EXPECT_EQ(ToolbarImageStrip().size(), QSize(kTileCount * 36, 36));
    // The expected tile is cut out before it is scaled, so smoothing cannot mix in colours from
    // its neighbours.
    const QImage expected = LoadStoredToolbarStrip()
                                .copy(24, 0, 24, 24)
                                .scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(GetCommandImageBitmap(kCmdCreateANewDocument), expected);
}

TEST_F(ToolbarImagesTest, FixedSizesScaleOnceWithTheirParityFixUps)
{
    const TToolbarSizes design = ComputeToolbarSizes(96);
    EXPECT_EQ(design.MinToolbarWidth, 36);
    EXPECT_EQ(design.OddGlyph9, 9);
    // Entry i holds i + 1 design pixels scaled, so entry 31 is 32 here and 48 at 144 dpi.
    // Fractions are dropped: entry 0 is 1.5 at 144 dpi and becomes 1.
    EXPECT_EQ(design.Scaled[31], 32);

    const TToolbarSizes at144 = ComputeToolbarSizes(144);
    EXPECT_EQ(at144.AdvancedHintWidth, 450);
    EXPECT_EQ(at144.AdvancedHintMinWidth, 150);
    EXPECT_EQ(at144.MinToolbarWidth, 54);
    EXPECT_EQ(at144.GrabWidth, 3);
    EXPECT_EQ(at144.LineWidth, 1);
    // 9 * 1.5 = 13.5 is cut to 13 and needs no fix-up, while 15 * 1.5 = 22.5 is cut to 22 and
    // raised to 23.
    EXPECT_EQ(at144.OddGlyph9, 13);  // 13 is odd already
    EXPECT_EQ(at144.OddGlyph15, 23); // 22 made odd
    EXPECT_EQ(at144.LineGlyph9, 13); // odd like the line width
    EXPECT_EQ(at144.LineGlyph11, 17);
    EXPECT_EQ(at144.LineGlyph7, 11);
    EXPECT_EQ(at144.HintGap, 6);
    EXPECT_EQ(at144.Scaled[0], 1);
    EXPECT_EQ(at144.Scaled[31], 48);

    const TToolbarSizes at192 = ComputeToolbarSizes(192);
    EXPECT_EQ(at192.LineWidth, 2);
    // The line is 2 wide here, so 9 * 2 = 18 stays even. OddGlyph9 ignores the line width and goes
    // from 18 to 19.
    EXPECT_EQ(at192.LineGlyph9, 18); // even like the line width
    EXPECT_EQ(at192.LineGlyph7, 14);
    EXPECT_EQ(at192.OddGlyph9, 19);
    EXPECT_EQ(at192.HalfLine, 1);
    EXPECT_EQ(at192.LineAndHalf, 3);
    EXPECT_EQ(at192.QuadrupleLine, 8);

    InitToolbarSizes(144);
    // The second call must start from the design values again. Scaling the current ones would turn
    // 54 into 81.
    InitToolbarSizes(144);
    EXPECT_EQ(ToolbarSizes().MinToolbarWidth, 54); // not scaled twice
}

TEST_F(ToolbarImagesTest, ListsBelowTheProgramSeeThePicturesWhileTheTablesAreLoaded)
{
    // Loading the tables comes first because the slot is filled only while they are loaded.
    // Freeing the images empties it again, so the reference taken below is not used after that.
    LoadToolbarImageTables();
    SetToolbarIconSize(true, tbsNormal);
    const CommandPictures &pictures = CommandPicturesSlot().Get();
    EXPECT_EQ(pictures.Picture(kCmdCreateANewDocument),
              GetCommandImageBitmap(kCmdCreateANewDocument));
    EXPECT_TRUE(pictures.Picture(kNoSuchCommand).isNull());
    EXPECT_EQ(pictures.IconSize(), 24);
    FreeToolbarImages();
    EXPECT_FALSE(CommandPicturesSlot().Installed());
    EXPECT_TRUE(GetCommandImageBitmap(kCmdCreateANewDocument).isNull());
}

// Pictures in a format and size, as a pack member holds them.
AnsiString Encoded(QSize size, QColor color, const char *format)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes.toStdString();
}

TEST_F(ToolbarImagesTest, APacksButtonPicturesReplaceTheirTilesWhenTheyAreTwentyFourSquare)
{
    // Command 180 has an unreadable PNG and a good BMP, so the BMP must be used as the fallback.
    // The 16 by 16 picture for 120 is ignored rather than scaled, and its tile stays.
    const std::map<AnsiString, AnsiString> pack = {
        {"Buttons\\100.png", Encoded({24, 24}, Qt::red, "PNG")},
        {"Buttons\\120.png", Encoded({16, 16}, Qt::red, "PNG")}, // another size
        {"Buttons\\180.png", "not a picture"},
        {"Buttons\\180.bmp", Encoded({24, 24}, Qt::blue, "BMP")},
        {"Buttons\\101.png", Encoded({24, 24}, Qt::red, "PNG")}, // no tile
    };
    std::vector<AnsiString> asked;
    QImage strip = LoadStoredToolbarStrip();
    const QImage before = strip;
    // The callback stands in for the pack: it notes each name asked for and answers nullopt for a
    // member that is absent.
    LoadPackButtonImages(strip, [&](const AnsiString &member) -> std::optional<AnsiString> {
        asked.push_back(member);
        const auto found = pack.find(member);
        return found == pack.end() ? std::nullopt : std::optional(found->second);
    });
    // Tiles are cut at index * 24, which holds because this strip keeps the stored tile size.
    const auto tile = [](const QImage &from, TCommandId id) {
        const int32_t index = GetCommandImageIndex(id);
        return from.copy(index * 24, 0, 24, 24);
    };
    EXPECT_EQ(tile(strip, kCmdCreateANewDocument).pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(tile(strip, 120), tile(before, 120));
    // The bottom left corner shows that the picture fills the tile down to its last row.
    EXPECT_EQ(tile(strip, 180).pixelColor(0, 23), QColor(Qt::blue));
    EXPECT_EQ(tile(strip, 105), tile(before, 105));
    // Looking at the strip alone could not show this: the name itself must never have been
    // requested.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Buttons\\101.png"), 0);
}

} // namespace
