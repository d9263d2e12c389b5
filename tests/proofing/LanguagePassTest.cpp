// The language pass: when a document becomes a candidate, how the loaded spell checkers'
// counts decide the language offered, the counting itself over a real document (its
// marks left as they were), and ocSetDocumentLanguage, which gives the language to the proofed
// text and the document's default in one undo step.
#include "ProofingTestFiles.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "proofing/LanguagePass.h"
#include "proofing/TSpellcheckManager.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

namespace {

// Tests the two decision rules with tables of plain values, which need no document, and then the
// counting and the language change on real paragraphs. For the latter the fixture writes two tiny
// lexicons, so that the misspellings each checker should find can be counted by hand. The manager
// marks a paragraph, hands out the checkers to compare and is passed to each step of the pass.
constexpr int32_t kEnglish = 1033;
constexpr int32_t kGerman = 1031;

// Most refused rows differ from the first in a single value, so that value alone is the reason.
// The long text also has 9000 misspellings, to show that its length refuses it and not a lack of
// errors. One loaded checker is enough when the words have none of their own.
TEST(LanguagePassRulesTest, ACandidateHasManyMisspellingsAndACheckerToCompare)
{
    struct Case
    {
        const char *name;
        LanguageCandidateFacts facts;
        bool candidate;
    } cases[] = {
        {"misspellings, two checkers", {false, false, 10, 4, 2, true, 5}, true},
        {"misspellings, one checker", {false, false, 10, 4, 1, true, 5}, false},
        {"no checker for its words, one loaded", {false, false, 10, 3, 1, true, 5}, true},
        {"too few misspellings", {false, false, 10, 4, 2, true, 4}, false},
        {"asked before", {true, false, 10, 4, 2, true, 5}, false},
        {"in a header", {false, true, 10, 4, 2, true, 5}, false},
        {"too long", {false, false, 16384, 4, 2, true, 9000}, false},
        {"question switched off", {false, false, 10, 4, 2, false, 5}, false},
        {"checked clean", {false, false, 10, 2, 2, true, 5}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BecomesLanguageCandidate(c.facts), c.candidate) << c.name;
}

// The answer is an index into the counts, not a language number. 45 of 50 is exactly 90 % and is
// refused; 15 to 6 saves 9 and is refused, 15 to 4 saves 11 and passes. The same 50 to 5 that wins
// in 10000 characters is refused in 350. The last row shows that index 0 can come back too, so a
// caller must be ready for the language already in use.
TEST(LanguagePassRulesTest, OnlyAClearlyBetterLanguageIsOffered)
{
    struct Case
    {
        const char *name;
        std::vector<int64_t> counts;
        std::vector<int32_t> languages;
        int64_t total;
        int64_t characters;
        std::optional<size_t> offered;
    } cases[] = {
        {"far fewer", {50, 5}, {kEnglish, kGerman}, 50, 10000, 1},
        {"not below 90 %", {50, 45}, {kEnglish, kGerman}, 50, 10000, std::nullopt},
        {"not 10 fewer", {15, 6}, {kEnglish, kGerman}, 15, 10000, std::nullopt},
        {"just 11 fewer", {15, 4}, {kEnglish, kGerman}, 15, 10000, 1},
        {"too many for the text", {50, 5}, {kEnglish, kGerman}, 50, 350, std::nullopt},
        {"a tie goes to the default", {5, 5}, {kGerman, kEnglish}, 50, 10000, 1},
        {"the document's own is best", {5, 50}, {kEnglish, kGerman}, 50, 10000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BetterLanguage(c.counts, c.languages, kEnglish, c.total, c.characters), c.offered)
            << c.name;
}

class LanguagePassTest : public TextOpsTest
{
protected:
    LanguagePassTest()
    {
        // The two lists have no word in common, so a word known to one checker is a misspelling to
        // the other.
        folder.Write(u"en.tlx", "the\ncat\nsat\non\nmat\nand\ndog\n");
        folder.Write(u"de.tlx", "der\ndie\ndas\nkatze\nhund\nund\n");
        folder.WriteConfig(u"en.asc", kEnglish, {u"en.tlx"});
        folder.WriteConfig(u"de.asc", kGerman, {u"de.tlx"});
        manager = std::make_unique<TSpellcheckManager>(folder.Folder(), std::vector<WideString>{});
        manager->ScanConfigs();
    }

    // Reads the paragraph afresh on each call, in text order: the front is the language at its
    // start, the back the one at its end.
    std::vector<int32_t> LanguagesOf(int32_t par) const
    {
        return ReadSpellParagraph(*doc->ParagraphAt(par)).Languages;
    }

    SpellFolder folder;
    std::unique_ptr<TSpellcheckManager> manager;
};

// English text marked German: the English checker finds the one wrong word, the German
// one every word; small slices give the same counts, and the marks stay as they were.
TEST_F(LanguagePassTest, EachCheckerCountsWhatItWouldMark)
{
    Pars({"{22=1031}the cat sat on the mat and the dog sat on the catt{23=2}",
          "{22=1031}the dog{23=2}"});
    // Marks the first paragraph beforehand, so that there are marks the pass could disturb; the
    // end of 200 lies beyond the text.
    manager->CheckParagraph(*doc->ParagraphAt(0), 0, 200);
    const std::vector<TSpellMark> marks = doc->ParagraphAt(0)->SpellMarks();
    std::vector<TSpellchecker *> checkers = {manager->GetSpellchecker(kEnglish, true),
                                             manager->GetSpellchecker(kGerman, true)};
    ASSERT_TRUE(checkers[0] && checkers[1]);
    LanguagePass whole(checkers, 1);
    EXPECT_TRUE(whole.Step(*doc, *manager, 1000));
    // English misses just "catt". German knows none of the 13 words of the first paragraph or the
    // 2 of the second, which makes 15.
    EXPECT_EQ(whole.Counts(), (std::vector<int64_t>{1, 15}));
    LanguagePass sliced(checkers, 1);
    int steps = 0;
    // Step returns true once the counting is finished. Even with a budget of 0 a call has to make
    // some progress, or this loop would not end.
    while (!sliced.Step(*doc, *manager, 0))
        ++steps;
    // At least two unfinished calls prove that the work really was divided before the counts are
    // compared.
    EXPECT_GE(steps, 2);
    EXPECT_EQ(sliced.Counts(), whole.Counts());
    const std::vector<TSpellMark> after = doc->ParagraphAt(0)->SpellMarks();
    ASSERT_EQ(after.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(after[i].Start, marks[i].Start);
}

TEST_F(LanguagePassTest, TheDocumentTakesTheLanguageInOneStepButNotItsUnproofedText)
{
    Par("{22=1031}the cat {22=1024}xyz{23=2}");
    doc->DefaultLanguage = kGerman;
    SetDocumentLanguage(*doc, kEnglish);
    const std::vector<int32_t> languages = LanguagesOf(0);
    EXPECT_EQ(languages.front(), kEnglish);
    // 1024 marks text that is not proofed, so the change has to pass over it.
    EXPECT_EQ(languages.back(), 1024);
    EXPECT_EQ(doc->DefaultLanguage, kEnglish);
    // A single undo must bring back both the text's language and the document's default; were they
    // two steps, one of them would still be English.
    Undo();
    EXPECT_EQ(LanguagesOf(0).front(), kGerman);
    EXPECT_EQ(doc->DefaultLanguage, kGerman);
}

} // namespace
