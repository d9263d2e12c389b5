/*
 * Checks how the date and time formats of one language are indexed, defaulted, overridden and
 * listed, and how a set of such languages travels through an ini file. The TLangDateTimeFormatInfo
 * tests build an entry straight from its constructor and query it; the fixture test reads entries
 * with TDateTimeFormatInfo::Read, looks them up by language and writes them back. Dates and times
 * share one run of indices, dates first, so a number valid for one is out of range for the other.
 * What an entry offers also depends on the user's language, which is passed in beside its own.
 */
#include "foundation/text/TDateTimeFormatInfo.h"

#include "ScratchFolders.h"
#include "foundation/settings/TIniFile.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kUsEnglish = 1033;
constexpr int32_t kGerman = 1031;
constexpr int32_t kFrenchCanada = 3084;

std::vector<int32_t> Indices(const std::vector<std::pair<WideString, int32_t>> &formats)
{
    std::vector<int32_t> indices;
    for (const auto &format : formats)
        indices.push_back(format.second);
    return indices;
}

TEST(TLangDateTimeFormatInfo, IndicesOutOfRangeTakeTheirDefaults)
{
    struct Case
    {
        int32_t language, user, third, time, date;
        // The expected values stand in the reverse order of the inputs: date, time, third. With
        // the user's own English, dates are 0 to 17 and times 18 to 21, so row three loses all
        // three values: 22 is past the end, 3 is a date and 18 is a time.
        int32_t expectedDate, expectedTime, expectedThird;
    } cases[] = {
        {kUsEnglish, kUsEnglish, -1, -1, -1, 0, 18, 0},
        {kUsEnglish, kUsEnglish, 20, 19, 5, 5, 19, 20},
        {kUsEnglish, kUsEnglish, 22, 3, 18, 0, 18, 0}, // a time index is no date index
        {kGerman, kUsEnglish, 1, 21, 0, 2, 21, 2},     // the user's own formats are not offered
        {kFrenchCanada, kUsEnglish, 30, 30, 27, 27, 30, 30}, // the French list is longer
        {kFrenchCanada, kFrenchCanada, -1, 31, 28, 0, 28, 0},
    };
    for (const Case &c : cases) {
        TLangDateTimeFormatInfo info(c.language, {}, c.third, c.time, c.date, c.user);
        EXPECT_EQ(info.DateIndex(), c.expectedDate) << c.language << " " << c.date;
        EXPECT_EQ(info.TimeIndex(), c.expectedTime) << c.language << " " << c.time;
        EXPECT_EQ(info.ThirdIndex(), c.expectedThird) << c.language << " " << c.third;
    }
}

TEST(TLangDateTimeFormatInfo, FormatsOfAnotherLanguageLeaveOutTheUsersOwn)
{
    TLangDateTimeFormatInfo user(kUsEnglish, {}, -1, -1, -1, kUsEnglish);
    // Only the fourth override is filled, and it belongs to index 3; the empty ones leave the
    // built-in formats in place.
    TLangDateTimeFormatInfo other(kGerman, {u"", u"", u"", u"d.M.yy"}, -1, -1, -1, kUsEnglish);
    const auto userDates = user.GetFormats(TLangDateTimeFormatInfo::kDateFormats);
    EXPECT_EQ(userDates.size(), 18u);
    EXPECT_EQ(userDates[2].first, u"MMMM dd, yyyy");
    const auto otherAll = other.GetFormats(TLangDateTimeFormatInfo::kDateFormats |
                                           TLangDateTimeFormatInfo::kTimeFormats);
    EXPECT_EQ(Indices(otherAll).front(), 2);
    // Indices 0 and 1 are withheld, leaving 16 dates (2 to 17) and 4 times (18 to 21).
    EXPECT_EQ(otherAll.size(), 20u);
    EXPECT_EQ(otherAll[1].first, u"d.M.yy"); // the override in place of "dd/MM/yy"
    const auto times = other.GetFormats(TLangDateTimeFormatInfo::kTimeFormats);
    EXPECT_EQ(Indices(times), (std::vector<int32_t>{18, 19, 20, 21}));
}

TEST(TLangDateTimeFormatInfo, FormatsThatShowAlikeAreOfferedOnce)
{
    // A rendering that cannot tell the lengths of parts apart, as on a day like 11/11/11.
    const auto render = [](const WideString &format) {
        // Collapses runs of one character, so "dd MMMM yyyy" and the override "d MMMM y" both
        // become "d M y".
        WideString shown;
        for (char16_t c : format)
            if (shown.empty() || shown.back() != c)
                shown += c;
        return shown;
    };
    TLangDateTimeFormatInfo other(kGerman, {u"", u"", u"", u"d MMMM y"}, -1, -1, -1, kUsEnglish);
    const auto all = other.GetFormats(TLangDateTimeFormatInfo::kTimeFormats |
                                      TLangDateTimeFormatInfo::kDateFormats);
    const auto distinct = other.GetFormats(
        TLangDateTimeFormatInfo::kTimeFormats | TLangDateTimeFormatInfo::kDateFormats, render);
    ASSERT_EQ(distinct.size(), all.size() - 1);
    EXPECT_EQ(distinct[0], all[0]) << "dd MMMM yyyy";
    EXPECT_EQ(distinct[1].second, 4) << "the override shows as the format before it";
    std::vector<WideString> shown;
    for (const auto &[format, index] : distinct) {
        EXPECT_EQ(std::count(shown.begin(), shown.end(), render(format)), 0) << index;
        shown.push_back(render(format));
    }
    for (const auto &[format, index] : all) // every rendering of the full list still offered
        EXPECT_NE(std::find(shown.begin(), shown.end(), render(format)), shown.end()) << index;
}

TEST(TLangDateTimeFormatInfo, CustomizedWhenSomethingDiffersFromTheBuiltIns)
{
    // Date index 0 is not offered for German, so it falls back to the default 2 and counts as no
    // change.
    EXPECT_FALSE(TLangDateTimeFormatInfo(kGerman, {}, -1, -1, 0, kUsEnglish).IsCustomized());
    EXPECT_FALSE(TLangDateTimeFormatInfo(kUsEnglish, {}, -1, -1, 0, kUsEnglish).IsCustomized());
    EXPECT_TRUE(TLangDateTimeFormatInfo(kGerman, {}, -1, -1, 3, kUsEnglish).IsCustomized());
    EXPECT_TRUE(TLangDateTimeFormatInfo(kGerman, {}, -1, 19, -1, kUsEnglish).IsCustomized());
    // An override counts even at index 0, which German does not offer to this user.
    EXPECT_TRUE(TLangDateTimeFormatInfo(kGerman, {u"x"}, -1, -1, -1, kUsEnglish).IsCustomized());
}

class TDateTimeFormatInfoTest : public ScratchFolders
{
};

TEST_F(TDateTimeFormatInfoTest, OnlyCustomizedLanguagesAreWrittenBack)
{
    // Flags 259 is 3 + 1 * 256, read as the low byte 3 and the high byte 1. The German entry
    // states only its default date index, so it is dropped on writing.
    WriteFile(root_ + "/in.ini", "[DateTime]\r\nFlags=259\r\nCount=3\r\n"
                                 "[DateTime\\0]\r\nLang=1031\r\nDefDateFmt=2\r\n"
                                 "[DateTime\\1]\r\nLang=3084\r\nOverrides=||||x y\r\n"
                                 "[DateTime\\2]\r\nLang=1033\r\nDefTimeFmt=20\r\n");
    TIniFile in(W(root_ + "/in.ini"), false);
    TDateTimeFormatInfo info;
    info.Read(in, kUsEnglish);
    ASSERT_EQ(info.Entries().size(), 3u);
    EXPECT_EQ(info.Flags, (std::array<uint8_t, 2>{3, 1}));
    EXPECT_EQ(info.Entries()[1].Overrides()[2], u"x y");
    EXPECT_EQ(&info.ForLanguage(3084, kUsEnglish), &info.Entries()[1]);
    info.ForLanguage(1036, kUsEnglish); // a fresh entry is not customized
    EXPECT_EQ(info.Entries().size(), 4u);

    TIniFile out(W(root_ + "/out.ini"), true);
    info.Write(out);
    ASSERT_TRUE(out.Save());
    // The two entries kept are renumbered from 0, and Count follows them. Their indices are
    // written even where the input had none.
    EXPECT_EQ(ReadFile(root_ + "/out.ini"),
              "[DateTime]\r\nFlags=259\r\nCount=2\r\n\r\n"
              "[DateTime\\0]\r\nLang=3084\r\nDefDateFmt=2\r\nDefTimeFmt=28\r\n"
              "Overrides=||||x y||||||||||||||||||||||||||||||||||||||||||||||||||||||||\r\n\r\n"
              "[DateTime\\1]\r\nLang=1033\r\nDefDateFmt=0\r\nDefTimeFmt=20");
}

} // namespace
