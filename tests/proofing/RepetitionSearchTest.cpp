// The repetition search over real paragraphs: the distance, numbers, case, homophones and
// inflected forms as the option bits ask, ignored pairs in either order, and the search
// backwards from a found pair.
#include "ProofingTestFiles.h"

#include "document/TDoc.h"
#include "proofing/overused/RepetitionSearch.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglish = 9;

class RepetitionSearchTest : public TextOpsTest
{
protected:
    RepetitionSearchTest()
    {
        sources.Data = [this](int32_t primary) { return primary == kEnglish ? &data : nullptr; };
    }

    // The two words found, as "first/second", or "" when none.
    std::string Find(int32_t distance, int32_t flags, bool forward = true, TTextPos from = {})
    {
        const std::optional<TRepetition> found =
            FindRepetition(*doc, {from, forward, distance, flags}, sources);
        if (!found)
            return "";
        return Word(found->First) + "/" + Word(found->Second) + "@" +
               std::to_string(found->First.Start.Offset);
    }
    std::string Word(const TTextRange &range) const
    {
        std::string text;
        for (int32_t i = range.Start.Offset; i < range.End.Offset; ++i)
            text += static_cast<char>(doc->ParagraphAt(range.Start.Par)->CharAt(i));
        return text;
    }
    void Text(const std::string &text)
    {
        doc = NewDocumentWithWindow();
        Par("{22=1033}" + text + "{23=2}");
    }

    TOverusedWords_LangData data{
        kEnglish, {}, {u"aye,eye,i"}, TOverusedWords_LangData::DefaultIgnoredPairs(kEnglish), {}};
    RepetitionSources sources;
};

TEST_F(RepetitionSearchTest, TheDistanceCountsWords)
{
    data.BuildWordMaps();
    struct Case
    {
        std::string Text;
        int32_t Distance;
        std::string Found;
    };
    const Case cases[] = {
        {"a cat sat by the Cat", 15, "cat/Cat@2"},
        {"a cat sat by the Cat", 3, ""},
        {"cat dog cat", 1, ""},
        {"cat dog cat", 2, "cat/cat@0"},
        {"dog cat cat", 1, "cat/cat@4"},
        {"in 1999 and 1999 again", 15, ""},     // numbers never count
        {"the end of the story", 15, ""},       // an ignored pair of English
        {"rock 'n' roll 'n' rock", 2, "n/n@6"}, // apostrophes around a word go
    };
    for (const Case &c : cases) {
        Text(c.Text);
        EXPECT_EQ(Find(c.Distance, 0), c.Found) << c.Text << " within " << c.Distance;
    }
}

TEST_F(RepetitionSearchTest, HomophonesAndFormsAsTheBitsAsk)
{
    data.BuildWordMaps();
    Text("I saw it with my own eye");
    EXPECT_EQ(Find(15, 0), "");
    EXPECT_EQ(Find(15, kOverusedHomophones), "I/eye@0");
    Text("we stopped there and then stop here");
    EXPECT_EQ(Find(15, 0), "");
    EXPECT_EQ(Find(15, kOverusedInflectedForms), "stopped/stop@3");
}

TEST_F(RepetitionSearchTest, AnIgnoredPairStaysQuietInEitherOrder)
{
    data = TOverusedWords_LangData(kEnglish, {}, {u"aye,eye,i"}, {u"eye,i"}, {});
    data.BuildWordMaps();
    Text("I saw it with my own eye");
    EXPECT_EQ(Find(15, kOverusedHomophones), "");
    Text("an eye for what I see");
    EXPECT_EQ(Find(15, kOverusedHomophones), "");
    // "Always Ignore" on a found pair.
    Text("my Cat and the cat");
    EXPECT_EQ(Find(15, 0), "Cat/cat@3");
    data.AddIgnoredPair(u"Cat", u"cat");
    EXPECT_EQ(Find(15, 0), "");
}

TEST_F(RepetitionSearchTest, BackwardsFindsThePairBeforeThePosition)
{
    data.BuildWordMaps();
    Text("red car red bus blue sky blue sea");
    EXPECT_EQ(Find(15, 0), "red/red@0");
    TTextPos from;
    SetPos(0, 16, from); // the first "blue"
    EXPECT_EQ(Find(15, 0, true, from), "blue/blue@16");
    SetPos(0, 25, from); // the second "blue"
    EXPECT_EQ(Find(15, 0, false, from), "red/red@0");
}

TEST_F(RepetitionSearchTest, EnglishHasBuiltInHomophones)
{
    // Loaded without any file of the spell-check folder: the built-in groups alone.
    data = TOverusedWords_LangData(kEnglish, {}, {}, {}, {});
    data.Load(u"/nonexistent/");
    EXPECT_GE(data.BuiltInHomophones().size(), 300u);
    struct Case
    {
        std::string Text;
        std::string Found;
    };
    const Case cases[] = {
        {"I saw it with my own eye", "I/eye@0"},
        {"put it there if they're ready", "there/they're@7"},
        {"the knight rode all night", "knight/night@4"},
        {"read it, then the red one", "read/red@0"}, // a word of two groups
        {"read it, then the reed", "read/reed@0"},
        {"the red reed", ""}, // each joins "read", not each other
    };
    for (const Case &c : cases) {
        Text(c.Text);
        EXPECT_EQ(Find(15, 0), "") << c.Text;
        EXPECT_EQ(Find(15, kOverusedHomophones), c.Found) << c.Text;
    }
    TOverusedWords_LangData french(12, {}, {}, {}, {});
    french.Load(u"/nonexistent/");
    EXPECT_TRUE(french.BuiltInHomophones().empty());
}

} // namespace
