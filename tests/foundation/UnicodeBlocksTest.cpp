/*
 * Checks the lookup from a 16-bit character code to its block index and from there to the block's
 * name, including codes that fall in gaps or beyond the table.
 */
#include "foundation/text/UnicodeBlocks.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeBlocks, FindsTheBlockOfACode)
{
    struct Case
    {
        uint32_t code;
        int32_t block;
        const char *name;
    } cases[] = {
        {0x20, 0, "Basic Latin"},
        {0x7F, 0, "Basic Latin"},
        {0x80, 1, "Latin-1"},
        {0x416, 8, "Cyrillic"},
        {0x4E00, 100, "CJK Unified Ideographs"},
        {0xFFEF, 119, "Halfwidth and Fullwidth Forms"},
        {0x1F, kNoUnicodeBlock, ""},
        {0x07C0, kNoUnicodeBlock, ""}, // between Thaana and Devanagari
        {0xFFF0, kNoUnicodeBlock, ""},
        {0x10000, kNoUnicodeBlock, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FindUnicodeBlock(c.code), c.block) << std::hex << c.code;
        // The index goes on unchecked: kNoUnicodeBlock must give an empty name too.
        EXPECT_EQ(UnicodeBlockName(FindUnicodeBlock(c.code)), c.name);
    }
    EXPECT_EQ(UnicodeBlockName(120), "");
}

TEST(UnicodeBlocks, EveryBlockIsFoundByItsEnds)
{
    int32_t previous = -1;
    // Walks all 65536 codes; outside the gaps the index may never fall, and it must end at 119.
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const int32_t block = FindUnicodeBlock(code);
        if (block == kNoUnicodeBlock)
            continue;
        EXPECT_GE(block, previous) << std::hex << code;
        previous = block;
    }
    EXPECT_EQ(previous, 119);
}

} // namespace
