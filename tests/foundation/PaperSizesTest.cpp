/*
 * Pins down the paper table and its lookups, with sizes in twips, 1440 to the inch. A width and
 * height lead to a table index, and the index to a printer code or a display name. A failed search
 * gives the custom index for papers but -1 for envelopes, so callers must test for different
 * values.
 */
#include "foundation/PaperSizes.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    // Paper is the table index expected for the size.
    int32_t Width, Height, Paper;
};

TEST(PaperSizes, FindPaperSizeMatchesWithinTwentyTwipsInEitherOrientation)
{
    const SizeCase cases[] = {
        {12230, 15850, 0},                 // US Letter, off by 10
        {15840, 12240, 0},                 // landscape
        {12260, 15840, 0},                 // exactly 20 off still matches
        {12261, 15840, kCustomPaperIndex}, // 21 off does not
        {11905, 16838, 9},                 // A4
        {14573, 20635, 12},                // B4 (JIS), not B4
        {12250, 15830, 0},
        {12300, 15840, kCustomPaperIndex},
        {-1, -1, kCustomPaperIndex}, // the custom entry is never found
    };
    for (const SizeCase &c : cases)
        EXPECT_EQ(FindPaperSize(c.Width, c.Height), c.Paper) << c.Width << " x " << c.Height;
}

TEST(PaperSizes, FindEnvelopeSizeSearchesEnvelopesOnly)
{
    EXPECT_EQ(FindEnvelopeSize(11905, 16838), -1); // A4 is no envelope
    // 110 mm is 110 / 25.4 * 1440, about 6236 twips.
    EXPECT_EQ(FindEnvelopeSize(6236, 12472), 32);  // DL, 110 x 220 mm
    EXPECT_EQ(FindEnvelopeSize(12472, 6236), 32);
    EXPECT_EQ(FindEnvelopeSize(5580, 12780), 14);
}

TEST(PaperSizes, PaperCodes)
{
    EXPECT_EQ(GetPaperCode(11905, 16838), 9u);
    EXPECT_EQ(GetPaperCode(12300, 15840), 0u);                           // custom
    // Code 0 is therefore ambiguous: no matching paper, or a known one without a code.
    EXPECT_EQ(GetPaperCode(24480, 31680), 0u);                           // C has no printer code
    // Two indices can share a code, so a code alone does not identify a table entry.
    EXPECT_EQ(PaperSizeInfo(11).PaperCode, PaperSizeInfo(12).PaperCode); // both B4
}

TEST(PaperSizes, NamesLoseTheirMarksAndSwapDimensionsForLandscape)
{
    EXPECT_EQ(GetPaperSizeName(9, false), "A4, 210 x 297 mm");
    EXPECT_EQ(GetPaperSizeName(9, true), "A4, 297 x 210 mm");
    // Landscape swaps whole dimensions, fraction included: "8 1/2 x 11" becomes "11 x 8 1/2".
    EXPECT_EQ(GetPaperSizeName(0, true), "US Letter, 11 x 8 1/2 in");
    EXPECT_EQ(GetPaperSizeName(12, false), "B4 (JIS), 257 x 364 mm");
    EXPECT_EQ(GetPaperSizeName(32, false), "E65 (or DL) Envelope, 110 x 220 mm");
    EXPECT_EQ(GetPaperSizeName(kCustomPaperIndex, true), "custom");
}

TEST(PaperSizes, TableKeepsTheShorterSideFirst)
{
    for (int32_t i = 0; i < kStandardPaperCount; ++i) {
        const TPaperSizeInfo &paper = PaperSizeInfo(i);
        // Strictly less, so a square entry would fail too. The custom entry lies outside this
        // loop.
        EXPECT_LT(paper.Width, paper.Height) << i;
        EXPECT_FALSE(GetPaperSizeName(i, false).empty()) << i;
    }
}

} // namespace
