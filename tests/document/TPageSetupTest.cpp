/*
 * Checks the functions that fill a page setup with defaults, mark it as unset, and clamp it in
 * place. Measures are in twips, 1440 to the inch, so 12240 by 15840 is 8.5 by 11 inches. The clamp
 * test writes eight inputs over a default setup and compares the same eight fields afterwards,
 * with rows chosen to show that earlier limits feed later ones.
 */
#include "document/TPageSetup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TPageSetup, DefaultsAreLetterWithInchMargins)
{
    TPageSetup setup;
    // Fills the record with a pattern first, so a field the defaults fail to write shows up
    // instead of passing as an accidental zero.
    std::memset(&setup, 0x5A, sizeof(setup));
    SetDefaultPageSetup(setup);
    EXPECT_EQ(setup.PageWidth, 12240);
    EXPECT_EQ(setup.PageHeight, 15840);
    EXPECT_EQ(setup.Orientation, poPortrait);
    EXPECT_EQ(setup.LeftMargin, 1440);
    EXPECT_EQ(setup.RightMargin, 1440);
    EXPECT_EQ(setup.TopMargin, 1440);
    EXPECT_EQ(setup.BottomMargin, 1440);
    EXPECT_EQ(setup.HeaderDistance, 720);
    EXPECT_EQ(setup.FooterDistance, 720);
    // Derived from the page: 12240 - 1440 - 1440 = 9360.
    EXPECT_EQ(setup.TextWidth, 9360);
    EXPECT_EQ(setup.LineNumberStep, 0);
    EXPECT_EQ(setup.LineNumberStart, 1);
    EXPECT_EQ(setup.Pixels[ppWidth], 0);
    EXPECT_EQ(setup.DifferentFirstPage, 0);
}

TEST(TPageSetup, ClearedSetupHasEverySlotUnset)
{
    TPageSetup setup;
    SetDefaultPageSetup(setup);
    ClearPageSetup(setup);
    // Walks the record as 4-byte slots to reach fields that have no check of their own. Copying
    // the bytes out avoids reading them through a pointer of another type.
    const auto *slots = reinterpret_cast<const uint8_t *>(&setup);
    for (int slot = 0; slot < kPageSetupSlotCount; ++slot) {
        int32_t value;
        std::memcpy(&value, slots + slot * 4, 4);
        // Two slots do not hold one 32-bit value: slot 2 is checked through its byte field
        // Orientation, and slot 10 is four bytes, each with the unset marker 0x80.
        if (slot == 2)
            EXPECT_EQ(setup.Orientation, kUnsetPageSetupByte);
        else if (slot == 10)
            EXPECT_EQ(static_cast<uint32_t>(value), 0x80808080u);
        else
            EXPECT_EQ(value, kUnsetPageSetupValue) << "slot " << slot;
    }
}

TEST(TPageSetup, ClampRunsSizesThenMarginsThenDistances)
{
    struct Case
    {
        const char *what;
        int32_t width, height, left, right, top, bottom, header, footer;
        int32_t cWidth, cHeight, cLeft, cRight, cTop, cBottom, cHeader, cFooter;
    };
    // Page sizes are held to 1440..31680. Left and top come before right and bottom, and 180 twips
    // must remain between a pair: left 12200 becomes 12240 - 180 = 12060, which leaves 0 for the
    // right, and top 15000 leaves 15840 - 15000 - 180 = 660 for the bottom. Distances are limited
    // last, by the clamped height: 40 % of 15840 is 6336, and a height of 1000 first becomes 1440,
    // giving 576.
    const Case cases[] = {
        {"within range", 12240, 15840, 1440, 1440, 1440, 1440, 720, 720, //
         12240, 15840, 1440, 1440, 1440, 1440, 720, 720},
        {"tiny page", 1000, 500, 0, 0, 0, 0, 0, 0, //
         1440, 1440, 0, 0, 0, 0, 0, 0},
        {"huge page", 40000, 50000, 0, 0, 0, 0, 0, 0, //
         31680, 31680, 0, 0, 0, 0, 0, 0},
        {"left margin leaves no room for the right", 12240, 15840, 12200, 1440, 1440, 1440, 720,
         720, 12240, 15840, 12060, 0, 1440, 1440, 720, 720},
        {"bottom limited by the top", 12240, 15840, 1440, 1440, 15000, 2000, 720, 720, //
         12240, 15840, 1440, 1440, 15000, 660, 720, 720},
        {"negative margins and distances", 12240, 15840, -5, -1, -7, -9, -720, -1, //
         12240, 15840, 0, 0, 0, 0, 0, 0},
        {"distances at most 40 % of the height", 12240, 15840, 1440, 1440, 1440, 1440, 9000, 6337,
         12240, 15840, 1440, 1440, 1440, 1440, 6336, 6336},
        {"the height is clamped before the distance limit", 12240, 1000, 0, 0, 0, 0, 9000, 0, 12240,
         1440, 0, 0, 0, 0, 576, 0},
    };
    for (const Case &c : cases) {
        TPageSetup setup;
        // Gives the fields that the table does not set a defined value before clamping.
        SetDefaultPageSetup(setup);
        setup.PageWidth = c.width;
        setup.PageHeight = c.height;
        setup.LeftMargin = c.left;
        setup.RightMargin = c.right;
        setup.TopMargin = c.top;
        setup.BottomMargin = c.bottom;
        setup.HeaderDistance = c.header;
        setup.FooterDistance = c.footer;
        ClampPageSetup(setup);
        EXPECT_EQ(setup.PageWidth, c.cWidth) << c.what;
        EXPECT_EQ(setup.PageHeight, c.cHeight) << c.what;
        EXPECT_EQ(setup.LeftMargin, c.cLeft) << c.what;
        EXPECT_EQ(setup.RightMargin, c.cRight) << c.what;
        EXPECT_EQ(setup.TopMargin, c.cTop) << c.what;
        EXPECT_EQ(setup.BottomMargin, c.cBottom) << c.what;
        EXPECT_EQ(setup.HeaderDistance, c.cHeader) << c.what;
        EXPECT_EQ(setup.FooterDistance, c.cFooter) << c.what;
    }
}

} // namespace
