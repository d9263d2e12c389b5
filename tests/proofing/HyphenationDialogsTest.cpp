// The hyphenation dialogs' rules: the Customize dialog's pattern normalisation and its
// add, replace and delete, the manual word box's choice, and the consecutive-hyphen limit.
#include "platform/Unicode.h"
#include "proofing/hyphenation/CustomizeHyphenationModel.h"
#include "proofing/hyphenation/HyphenationOptionsModel.h"
#include "proofing/hyphenation/ManualHyphenationModel.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglishUs = 1033;

TEST(CustomizeHyphenationTest, PatternNormalisation)
{
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"com--bi\u00ADna-tion-", u"com-bi-na-tion"},
        {u" -draught- ", u"draught"},
        {u"a - b", u"a-b"},
        {u"\u00AD\u00AD", u""},
    };
    for (const auto &[typed, form] : cases)
        EXPECT_EQ(NormalizeHyphPattern(typed), form) << platform::WideToUtf8(typed);
}

TEST(CustomizeHyphenationTest, AddReplaceAndDeleteKeepTheRowsSorted)
{
    TLangHyphData data(kEnglishUs);
    data.SetUserForms({u"zeb-ra", u"draught"});
    CustomizeHyphenationModel model(data);
    EXPECT_EQ(model.Forms(), (std::vector<WideString>{u"draught", u"zeb-ra"}));

    model.SetPattern(u"com--bi\u00ADna-tion-");
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_TRUE(model.AddEnabled());
    EXPECT_FALSE(model.Replaces());
    EXPECT_TRUE(model.AsksBeforeClosing());
    model.AddOrReplace();
    EXPECT_EQ(model.Forms(), (std::vector<WideString>{u"com-bi-na-tion", u"draught", u"zeb-ra"}));
    EXPECT_FALSE(model.AddEnabled()); // that exact form is a row now
    EXPECT_EQ(model.Selected(), 0);   // the new row
    EXPECT_TRUE(model.DeleteEnabled());

    // "Draught" selects "draught" and replaces it rather than adding a second row.
    model.SetPattern(u"Draught");
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_TRUE(model.AddEnabled());
    EXPECT_TRUE(model.Replaces());
    model.AddOrReplace();
    EXPECT_EQ(model.Forms(), (std::vector<WideString>{u"com-bi-na-tion", u"Draught", u"zeb-ra"}));

    model.SetPattern(u"zebra");
    EXPECT_EQ(model.Selected(), 2);
    model.Delete();
    EXPECT_EQ(model.Selected(), 1); // the previous row at the end
    EXPECT_EQ(model.Pattern(), u"Draught");
    EXPECT_TRUE(model.DeleteEnabled());

    model.Apply(data);
    std::vector<int32_t> points;
    data.GetHyphenPoints(u"combination", points);
    EXPECT_EQ(points, (std::vector<int32_t>{3, 5, 7}));
    EXPECT_EQ(data.UserForms(), (std::vector<WideString>{u"com-bi-na-tion", u"Draught"}));
}

TEST(CustomizeHyphenationTest, LoadingReplacesTheList)
{
    TLangHyphData data(kEnglishUs);
    data.SetUserForms({u"zeb-ra"});
    CustomizeHyphenationModel model(data);
    model.SetPattern(u"zeb-ra");
    model.Load({u"ta-ble", u"", u"ap-ple-"});
    EXPECT_EQ(model.Forms(), (std::vector<WideString>{u"ap-ple", u"ta-ble"}));
    EXPECT_EQ(model.Pattern(), u"");
    EXPECT_EQ(model.Selected(), -1);
}

TEST(ManualHyphenationTest, ChoiceStaysInsideTheAllowedRange)
{
    // "hyphenation": boundaries every 10 pixels from x = 5.
    std::vector<int32_t> boundaries;
    for (int32_t k = 0; k <= 11; ++k)
        boundaries.push_back(5 + 10 * k);
    // Two letters kept at the start, three at the end: points 3..8 allowed.
    ManualHyphenationModel model(u"hyphenation", boundaries, {2, 6, 9}, 2, 3);
    EXPECT_EQ(model.Chosen(), 6); // the last suggestion inside the range

    const std::vector<std::pair<int32_t, int32_t>> clicks = {
        {0, 3},   // left of the first allowed boundary
        {36, 3},  // nearest boundary 3
        {54, 5},  // nearest 5
        {200, 8}, // right of the last allowed boundary
    };
    for (const auto &[x, chosen] : clicks) {
        model.ClickAt(x);
        EXPECT_EQ(model.Chosen(), chosen) << x;
    }
    model.Resuggest({2, 4, 7});
    EXPECT_EQ(model.Chosen(), 4);
    model.Resuggest({1, 10});
    EXPECT_EQ(model.Chosen(), -1);

    ManualHyphenationModel none(u"word", {0, 1, 2, 3, 4}, {2}, 2, 2);
    EXPECT_EQ(none.Chosen(), -1);
}

TEST(HyphenationOptionsTest, ZeroLimitIsNoLimit)
{
    EXPECT_EQ(HyphenationLimitText(0), u"No limit");
    EXPECT_EQ(HyphenationLimitText(3), u"3");
    const std::vector<std::pair<std::u16string, std::optional<int32_t>>> cases = {
        {u"No limit", 0},      {u"NO LIMIT", 0},       {u"0", 0},
        {u" 12 ", 12},         {u"32767", 32767},      {u"32768", std::nullopt},
        {u"-1", std::nullopt}, {u"two", std::nullopt}, {u"", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(ParseHyphenationLimit(text), value) << platform::WideToUtf8(text);
}

} // namespace
