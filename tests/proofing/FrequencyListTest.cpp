// The Frequencies page's list over a real count: which items are listed, how related words
// are grouped and named, the sort orders, the clipboard text and the occurrence browsing.
#include "proofing/overused/FrequencyList.h"
#include "document/TDoc.h"
#include "editing/WordFrequencies.h"
#include "platform/Unicode.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests write one English paragraph into a new document, run the real word count on it and
// compare the list built from the resulting table under different option flags. Count has to come
// before List or Listed, because both read the table that belongs to the document. Words to be
// marked reach the count through a stub service, while the related-word groups come from the
// language data held by the fixture. A test that needs other unwanted words or other groups
// therefore sets them before it calls Count.
constexpr int32_t kEnglish = 9;

// Stands in for the unwanted-words service as long as the fixture lives. The installation is
// declared after the vector, so it is destroyed first and the service never outlives its words.
class UnwantedWords : public WordFrequencyServices
{
public:
    std::vector<WideString> UnwantedPhrases(int32_t) override { return unwanted; }

    std::vector<WideString> unwanted;
    ScopedService<WordFrequencyServices> installed{WordFrequencyServicesSlot(), *this};
};

class FrequencyListTest : public TextOpsTest
{
protected:
    // The word maps are rebuilt on each call because a test may have replaced the language data
    // just before. A failing assertion leaves only this helper, not the test that called it.
    void Count(const std::string &text)
    {
        doc = NewDocumentWithWindow();
        Par("{22=1033}" + text + "{23=2}");
        data.BuildWordMaps();
        ASSERT_TRUE(GetWordFrequencies(*doc));
    }

    std::vector<TFrequencyItem> List(int32_t flags)
    {
        return BuildFrequencyList(*WordFrequencyTableOf(*doc), flags, &data);
    }

    // The items as "text xcount", unwanted ones marked with "!".
    std::vector<std::string> Listed(int32_t flags)
    {
        std::vector<std::string> lines;
        for (const TFrequencyItem &item : List(flags))
            lines.push_back((item.Unwanted ? "!" : "") + platform::WideToUtf8(item.Text) + " x" +
                            std::to_string(item.Occurrences.size()));
        return lines;
    }

    // Language 9 is the primary part of 1033, the identifier given to the text: 1033 is 0x409, and
    // its low ten bits are 9. The first list holds inflected forms, the second homophones.
    TOverusedWords_LangData data{kEnglish, {u"bad,worse,worst"}, {u"aye,eye,i"}, {}, {}};
    UnwantedWords services;
};

using Lines = std::vector<std::string>;

TEST_F(FrequencyListTest, NumeralsAndPhrasesOnlyWhenAsked)
{
    Count("To be or not. To be or not. In 1999 and 1999.");
    const Lines plain = Listed(kOverusedSortAlphabetically);
    EXPECT_EQ(plain, (Lines{"and x1", "be x2", "In x1", "not x2", "or x2", "To x2"}));
    const Lines withNumerals = Listed(kOverusedSortAlphabetically | kOverusedReportNumerals);
    EXPECT_EQ(withNumerals.front(), "1999 x2");
    // Both occurrences of 1999 make a single item, so the list grows by one.
    EXPECT_EQ(withNumerals.size(), plain.size() + 1);
    const Lines withPhrases = Listed(kOverusedSortAlphabetically | kOverusedReportPhrases);
    EXPECT_NE(std::find(withPhrases.begin(), withPhrases.end(), "To be or not x2"),
              withPhrases.end());
}

TEST_F(FrequencyListTest, SortedByCountThenAlphabeticallyWithUnwantedOnTop)
{
    services.unwanted = {u"zebra"};
    Count("very Zebra apple Apple zebra zebra very");
    // Spellings that differ in case are counted apart, and the mark for "zebra" leaves "Zebra"
    // alone. Equal counts fall back to the alphabet, which puts "very" before "zebra" at two each.
    EXPECT_EQ(Listed(0), (Lines{"very x2", "!zebra x2", "Apple x1", "apple x1", "Zebra x1"}));
    EXPECT_EQ(Listed(kOverusedSortAlphabetically),
              (Lines{"Apple x1", "apple x1", "very x2", "Zebra x1", "!zebra x2"}));
    EXPECT_EQ(Listed(kOverusedUnwantedFirst).front(), "!zebra x2");
    EXPECT_EQ(Listed(kOverusedUnwantedFirst | kOverusedSortAlphabetically),
              (Lines{"!zebra x2", "Apple x1", "apple x1", "very x2", "Zebra x1"}));
}

TEST_F(FrequencyListTest, GroupsJoinRelatedWordsOfTheDocument)
{
    services.unwanted = {u"worst"};
    Count(
        "a bad day, a worst day, and the eye saw aye. Eye and I. Stopped went. bad stopped, stop");
    const Lines grouped = Listed(kOverusedGroupInflected | kOverusedSortAlphabetically);
    // Inflected forms join whatever their case; "worse" is in the group but not the text.
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "!bad / worst x3"), grouped.end());
    // Homophones and the word's own other spellings join only in its case class.
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "aye / eye x2"), grouped.end());
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "Eye x1"), grouped.end());
    // Forms the word-form rules give.
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "stop / stopped x2"), grouped.end());
    EXPECT_NE(std::find(grouped.begin(), grouped.end(), "Stopped x1"), grouped.end());

    const std::vector<TFrequencyItem> items = List(kOverusedGroupInflected);
    auto bad = std::find_if(items.begin(), items.end(),
                            [](const TFrequencyItem &item) { return item.Unwanted; });
    ASSERT_EQ(bad->Text, u"bad / worst");
    // The group merges "bad" at 2 and 70 with "worst" at 13. Appending one word's occurrences
    // after the other's would give 2, 70, 13 and fail here.
    for (size_t i = 1; i < bad->Occurrences.size(); ++i)
        EXPECT_LT(bad->Occurrences[i - 1].Start, bad->Occurrences[i].Start) << "in document order";
    EXPECT_EQ(Listed(0).size(), Listed(kOverusedGroupInflected).size() + 3)
        << "worst, eye and stopped joined others";
}

TEST_F(FrequencyListTest, MembersStartingAsTheShortestComeFirst)
{
    data = TOverusedWords_LangData(kEnglish, {u"go,went,gone,going"}, {}, {}, {});
    Count("went going gone go");
    // "go" is the shortest member. "gone" and "going" begin with it and so precede "went",
    // although "went" comes first in the text.
    EXPECT_EQ(Listed(kOverusedGroupInflected), (Lines{"go / gone / going / went x4"}));
}

TEST_F(FrequencyListTest, UnwantedWordsAreMarkedAndPhrasesSeenOnceGoWithTheMark)
{
    services.unwanted = {u"stay in"};
    Count("We stay in the house. They went home.");
    TWordFrequencyTable &table = *WordFrequencyTableOf(*doc);
    // The language data and the counted table are changed separately. Adding "house" a second time
    // must not duplicate it.
    ChangeUnwantedWords(data, {u"house", u"stay in"}, true);
    ChangeUnwantedWords(data, {u"house"}, true);
    EXPECT_EQ(data.UnwantedPhrases(), (std::vector<WideString>{u"house", u"stay in"}));
    MarkUnwantedEntries(table, {u"house"}, true);
    EXPECT_EQ(Listed(kOverusedUnwantedFirst | kOverusedReportPhrases).front(), "!house x1");
    ChangeUnwantedWords(data, {u"stay in", u"house"}, false);
    EXPECT_TRUE(data.UnwantedPhrases().empty());
    MarkUnwantedEntries(table, {u"stay in", u"house"}, false);
    const Lines listed = Listed(kOverusedReportPhrases);
    // Without its mark a phrase seen once drops out of the list, while a single word seen once
    // stays.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "stay in x1"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "house x1"), listed.end());
}

TEST_F(FrequencyListTest, TheClipboardTextHasOneLinePerItem)
{
    Count("one two two");
    EXPECT_EQ(FrequencyListText(List(0)), u"two\t2\r\none\t1\r\n");
}

TEST_F(FrequencyListTest, OccurrencesAreBrowsedFromThePositionAndWrap)
{
    Count("cat dog cat dog cat");
    const std::vector<TFrequencyItem> items = List(0);
    const TFrequencyItem &cat = items.front();
    ASSERT_EQ(cat.Text, u"cat");
    struct Case
    {
        int32_t From;
        bool Forward;
        int32_t Found;
    };
    // "cat" starts at 0, 8 and 16. Forward accepts a start at the position itself, so 16 finds 16
    // and 17 wraps to 0. Backward needs an earlier start, so 8 finds 0 and 0 wraps to 16.
    for (const Case &c : {Case{0, true, 0}, Case{1, true, 8}, Case{16, true, 16}, Case{17, true, 0},
                          Case{8, false, 0}, Case{9, false, 8}, Case{0, false, 16}}) {
        TTextPos from;
        SetPos(0, c.From, from);
        EXPECT_EQ(NearestOccurrence(cat, from, c.Forward).Start, c.Found)
            << c.From << (c.Forward ? " forward" : " backward");
    }
}

} // namespace
