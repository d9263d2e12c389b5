// The rules of the Overused Words window's list editors: which entries each list takes,
// how the edited entries are stored, and that the word maps follow what was stored.
#include "proofing/overused/OverusedWordLists.h"
#include "platform/Unicode.h"
#include "proofing/overused/RelatedWords.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglish = 9;
using Words = std::vector<WideString>;

class OverusedWordListsTest : public testing::Test
{
protected:
    TOverusedWords_LangData data{
        kEnglish, {}, {}, TOverusedWords_LangData::DefaultIgnoredPairs(kEnglish), {}};
};

TEST_F(OverusedWordListsTest, EachListTakesItsOwnEntries)
{
    struct Case
    {
        OverusedWordList List;
        WideString Entry;
        bool Accepted;
    };
    const Case cases[] = {
        {OverusedWordList::IgnoredPairs, u"problem,problematic", true},
        {OverusedWordList::IgnoredPairs, u" problem , problematic ", true},
        {OverusedWordList::IgnoredPairs, u"problem", false},  // not a pair
        {OverusedWordList::IgnoredPairs, u"a,b,c", false},    // more than a pair
        {OverusedWordList::IgnoredPairs, u"problem,", false}, // ends with a comma
        {OverusedWordList::InflectedForms, u"bad,worse,worst", true},
        {OverusedWordList::InflectedForms, u"bad,,worst", false}, // an empty word
        {OverusedWordList::InflectedForms, u"bad , ", false},
        {OverusedWordList::Homophones, u"I,eye", true},
        {OverusedWordList::Homophones, u"eye", false},
        {OverusedWordList::Unwanted, u"very", true},
        {OverusedWordList::Unwanted, u"in order to", true},
        {OverusedWordList::Unwanted, u"   ", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OverusedWordListEditing(data, c.List).Accepts(c.Entry), c.Accepted)
            << platform::WideToUtf8(c.Entry);
}

TEST_F(OverusedWordListsTest, StoredEntriesAreTrimmedSortedAndOfEnoughWords)
{
    OverusedWordListEditing inflected(data, OverusedWordList::InflectedForms);
    inflected.Store({u" worst , bad,worse ", u"lonely", u"go, went", u"went,go", u" , "});
    EXPECT_EQ(data.UserInflected(), (Words{u"bad,worse,worst", u"go,went"}));

    // Pairs are compared in lower case, so they are kept so.
    OverusedWordListEditing pairs(data, OverusedWordList::IgnoredPairs);
    pairs.Store({u"Problematic , problem", u"the,the"});
    EXPECT_EQ(data.IgnoredPairs(), (Words{u"problem,problematic", u"the,the"}));

    // An unwanted entry is a word or a phrase: one word is enough.
    OverusedWordListEditing unwanted(data, OverusedWordList::Unwanted);
    unwanted.Store({u"  very ", u"in order to", u""});
    EXPECT_EQ(data.UnwantedPhrases(), (Words{u"in order to", u"very"}));
    EXPECT_EQ(unwanted.Items(), data.UnwantedPhrases());
}

TEST_F(OverusedWordListsTest, StoringGroupsBuildsTheWordMapsAgain)
{
    OverusedWordListEditing homophones(data, OverusedWordList::Homophones);
    homophones.Store({u"sew,so,sow"});
    EXPECT_TRUE(InSameGroup(data.UserHomophoneIndex(), u"So", u"sew"));

    OverusedWordListEditing inflected(data, OverusedWordList::InflectedForms);
    inflected.Store({u"bad,worse", u"worse,worst"});
    EXPECT_EQ(data.UserInflected().size(), 1u) << "groups sharing a word are joined";
    EXPECT_TRUE(InSameGroup(data.UserInflectedIndex(), u"bad", u"worst"));
    inflected.Store({});
    EXPECT_FALSE(InSameGroup(data.UserInflectedIndex(), u"bad", u"worst"));
}

} // namespace
