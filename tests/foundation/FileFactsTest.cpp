/*
 * Checks the file helpers: size and time queries, content comparison, size formatting and saving
 * text. The formatting test works on plain numbers. The others create files under root_ of the
 * fixture, call a helper on the path converted with W(), and compare the answer or the bytes left
 * on disk.
 */
#include "foundation/FileFacts.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/time.h>

namespace {

class FileFactsTest : public ScratchFolders
{
};

TEST(FileFacts, FormatByteSize)
{
    struct Case
    {
        int64_t size;
        int32_t textId;
        const char16_t *number;
    };
    // The sizes sit on both sides of each switch of unit. 65535 / 1024 is 63.999 and rounds to 64,
    // and a whole 1048576 gives 1, while one byte more falls back to 1 024 under text 925. From
    // 16777215 on, two decimals are shown even for whole values.
    const Case cases[] = {
        {0, 924, u"0"},
        {65534, 924, u"65 534"},
        {65535, 925, u"64"},
        {1048576, 926, u"1"},
        {1048577, 925, u"1 024"},
        {5 * 1048576, 926, u"5"},
        {16777214, 925, u"16 384"},
        {16777215, 926, u"16.00"},
        {1073741824, 926, u"1 024.00"},
        {20 * 1048576 + 52429, 926, u"20.05"},
    };
    for (const Case &c : cases) {
        UserMessage text = FormatByteSize(c.size);
        EXPECT_EQ(text.textId, c.textId) << c.size;
        EXPECT_EQ(text.args, std::vector<WideString>{c.number}) << c.size;
    }
}

TEST_F(FileFactsTest, ContentsAndSizes)
{
    std::string a = root_ + "/a", b = root_ + "/b", c = root_ + "/c";
    WriteFile(a, "abc");
    WriteFile(b, "abcdef");
    WriteFile(c, "abc");
    EXPECT_EQ(GetFileSizeByName(W(b)), 6);
    EXPECT_EQ(GetFileSizeByName(W(root_ + "/none")), 0);
    EXPECT_TRUE(FileContentsEqual(W(a), W(b))); // b starts with all of a
    // The arguments are not interchangeable: only the first file's length is compared, so the
    // longer one must fail here.
    EXPECT_FALSE(FileContentsEqual(W(b), W(a)));
    EXPECT_FALSE(FilesEqual(W(a), W(b)));
    EXPECT_TRUE(FilesEqual(W(a), W(c)));
    EXPECT_FALSE(FilesEqual(W(a), W(root_ + "/none")));
}

TEST_F(FileFactsTest, TimesLieOnTheTwoSecondGrid)
{
    std::string path = root_ + "/t";
    WriteFile(path, "x");
    struct timeval times[2] = {{1700000001, 0}, {1700000001, 0}}; // an odd second
    ASSERT_EQ(utimes(path.c_str(), times), 0);
    double modified = GetFileModifiedTime(W(path));
    // The time counts days, so 86400 turns it into seconds; rounding removes the error of the
    // fraction.
    double seconds = modified * 86400;
    EXPECT_NEAR(std::fmod(std::round(seconds), 2.0), 0.0, 1e-6);
    times[0].tv_sec = times[1].tv_sec = 1700000000;
    ASSERT_EQ(utimes(path.c_str(), times), 0);
    EXPECT_DOUBLE_EQ(GetFileModifiedTime(W(path)), modified);
}

TEST_F(FileFactsTest, SaveTextToFileReplacesTheWholeFile)
{
    std::string path = root_ + "/text.txt";
    // Text longer than the new one would leave a visible tail if the file were not truncated.
    WriteFile(path, "a much longer old text");
    ASSERT_TRUE(SaveTextToFile(W(path), "new"));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_FALSE(SaveTextToFile(W(root_ + "/none/x.txt"), "x"));
}

} // namespace
