#include "foundation/WindowsGlue.h"

#include "platform/TickCount.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(WindowsGlue, PackedValues)
{
    EXPECT_EQ(uint32_t(MakeLong(0x1234, 0xABCD)), 0xABCD1234u);
    EXPECT_EQ(MakeLong(-1, 0), 0xFFFF);
    // Each argument is cut to its low 16 bits: 0x2345 goes into the low word and 0x0002 into the
    // high one.
    EXPECT_EQ(MakeLong(0x12345, 0x10002), 0x00022345);
    EXPECT_EQ(MakeRGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(PointFromSmallPoint({-1, 2}), 0x0002FFFF);
}

TEST(WindowsGlue, LParamToPointSignExtendsBothWords)
{
    for (TSmallPoint p : {TSmallPoint{0, 0}, TSmallPoint{-5, -7}, TSmallPoint{-32768, 32767},
                          TSmallPoint{32767, -32768}, TSmallPoint{100, 200}}) {
        EXPECT_EQ(LParamToPoint(PointFromSmallPoint(p)), (TPoint{p.x, p.y}));
    }
}

TEST(WindowsGlue, GetTickCount31IsTheTickCountWithoutItsTopBit)
{
    int32_t ticks = GetTickCount31();
    uint32_t system = platform::TickCount() & 0x7FFFFFFF;
    EXPECT_GE(ticks, 0);
    // Masking the difference keeps it right when the counter wraps to 0 between the two readings,
    // which must be taken in this order.
    EXPECT_LT((system - uint32_t(ticks)) & 0x7FFFFFFF, 1000u);
}

TEST(WindowsGlue, ChangeCurrentDirectory)
{
    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::path temp = std::filesystem::temp_directory_path();
    EXPECT_TRUE(ChangeCurrentDirectory(temp.u16string()));
    // The temporary folder may be reached through a symbolic link, while current_path gives the
    // resolved path.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(temp));
    // An empty path succeeds and leaves the current folder as it was.
    EXPECT_TRUE(ChangeCurrentDirectory(u""));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(temp));
    EXPECT_FALSE(ChangeCurrentDirectory(u"/no/such/folder/for/quillmar"));
    std::filesystem::current_path(saved);
}

TEST(WindowsGlue, CompareStringOrdinalW)
{
    struct Case
    {
        const char16_t *a;
        int32_t lengthA;
        const char16_t *b;
        int32_t lengthB;
        bool ignoreCase;
        int32_t expected;
    };
    // Failures are named by position, because a case may hold a null pointer or uncounted text.
    int index = 0;
    // A length of -1 means up to the terminating zero. In the last case the surrogate 0xD83D sorts
    // below 0xE000, although the character it begins, U+1F600, has the higher code.
    for (Case c : {
             Case{u"abc", -1, u"abc", -1, false, 0}, Case{u"abc", -1, u"abd", -1, false, -1},
             Case{u"abd", 3, u"abc", 3, false, 1}, Case{u"ab", -1, u"abc", -1, false, -1},
             Case{u"abcX", 3, u"abc", -1, false, 0}, // counted length stops early
             Case{u"ABC", -1, u"abc", -1, false, -1}, Case{u"ABC", -1, u"abc", -1, true, 0},
             Case{u"ABD", -1, u"abc", -1, true, 1},
             Case{nullptr, -1, u"", -1, false, 0}, // a missing string is empty
             Case{nullptr, 5, u"a", -1, true, -1},
             Case{u"\xD83D\xDE00", -1, u"\xE000", -1, false, -1}, // by code unit
         }) {
        EXPECT_EQ(CompareStringOrdinalW(c.a, c.lengthA, c.b, c.lengthB, c.ignoreCase), c.expected)
            << "case " << index;
        ++index;
    }
}

} // namespace
