// Paragraph word lists: which words and phrases a paragraph yields, with their places.
#include "DocTestFixture.h"

#include "document/EditOptions.h"
#include "document/words/ParWordList.h"
#include "document/words/WordUnits.h"
#include "foundation/text/CharClasses.h"
#include "platform/Unicode.h"
#include "tests/support/OperationStandIns.h"

#include <string>
#include <vector>

namespace {

class ParWordListTest : public DocTestFixture
{
protected:
    ParWordListTest()
    {
        editOptions.flags = kDefaultEditFlags | kEditFlagRecognizeLinks;
        SetApostrophesWordClass(0);
    }
    ~ParWordListTest() override { ResetWordCharCache(); }

    // The single words of the paragraph, in order, a number marked with "#".
    std::vector<std::string> Words(const TParWordList &list)
    {
        std::vector<std::string> words;
        // Words and Entries run in parallel: entry i describes word i. Single words and phrases
        // share the two lists, and Compound tells them apart.
        for (size_t i = 0; i < list.Words.size(); ++i)
            if (!list.Entries[i].Compound)
                words.push_back(platform::WideToUtf8(list.Words[i]) +
                                (list.Entries[i].Number ? "#" : ""));
        return words;
    }
    std::vector<std::string> Phrases(const TParWordList &list)
    {
        std::vector<std::string> phrases;
        for (size_t i = 0; i < list.Words.size(); ++i)
            if (list.Entries[i].Compound)
                phrases.push_back(platform::WideToUtf8(list.Words[i]));
        return phrases;
    }

    SettableEditOptions editOptions;
};

TEST_F(ParWordListTest, WordsOfAParagraph)
{
    // Code 22 sets the language under which the text is judged. The same apostrophe keeps "don't"
    // whole after 1033 and splits "l'homme" after 1036, while text under 1024 yields nothing until
    // the language changes again.
    struct Case
    {
        const char *name;
        std::string notation;
        std::vector<std::string> words;
    } cases[] = {
        {"numbers keep their separators",
         "1,000 3.14 12:30 1/2 x.y{23=2}",
         {"1,000#", "3.14#", "12:30#", "1/2#", "x", "y"}},
        {"ordinals are numbers", "the 1st and 22nd{23=2}", {"the", "1st#", "and", "22nd#"}},
        {"an English apostrophe stays in the word", "{22=1033}don't go{23=2}", {"don't", "go"}},
        {"a French apostrophe separates", "{22=1036}l'homme{23=2}", {"l", "homme"}},
        {"a trailing apostrophe is removed", "dogs' bowls{23=2}", {"dogs", "bowls"}},
        {"a leading apostrophe stays without a checker", "'tis{23=2}", {"'tis"}},
        {"a web address is no word", "see www.example.com now{23=2}", {"see", "now"}},
        {"an ampersand alone is no word", "A & B{23=2}", {"A", "B"}},
        {"no proofing", "{22=1024}skip{22=1033} keep{23=2}", {"keep"}},
        {"codes end words", "ab{23=9}cd{23=2}", {"ab", "cd"}},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        AddPar(doc, spMain, c.notation);
        // The last argument is a stamp put on the entries, not a limit or a position; its value
        // has no effect on the words expected here.
        EXPECT_EQ(Words(BuildWordList(doc, 0, 7)), c.words) << c.name;
    }
}

TEST_F(ParWordListTest, SymbolFontTextGivesNoWords)
{
    TDoc &doc = NewDoc();
    // Code 0 selects a font by handle. Only handle 5 is registered as a symbol font, so "cd" is
    // dropped, and "ef" counts again once the text goes back to font 1.
    const ObjectHandle symbol = 5;
    host.symbolFonts.insert(symbol);
    AddPar(doc, spMain, "ab {0=" + std::to_string(symbol) + "}cd{0=1} ef{23=2}");
    EXPECT_EQ(Words(BuildWordList(doc, 0, 1)), (std::vector<std::string>{"ab", "ef"}));
}

TEST_F(ParWordListTest, PhrasesStayInsideTheirSentenceAndBrackets)
{
    // A phrase is a run of at least two words, listed by its first word and then by length. "to be
    // or" gives two phrases from "to", one from "be" and none from "or". In "well-known fact" the
    // word "known" begins none, so "known fact" is not expected.
    struct Case
    {
        const char *name;
        std::string notation;
        std::vector<std::string> phrases;
    } cases[] = {
        {"all runs of a sentence", "to be or{23=2}", {"to be", "to be or", "be or"}},
        {"sentences apart", "Go now. Stop here.{23=2}", {"Go now", "Stop here"}},
        {"a bracket stops a phrase", "one (two) three{23=2}", {}},
        {"no phrase starts after a hyphen",
         "well-known fact{23=2}",
         {"well-known", "well-known fact"}},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        AddPar(doc, spMain, c.notation);
        EXPECT_EQ(Phrases(BuildWordList(doc, 0, 1)), c.phrases) << c.name;
    }
}

TEST_F(ParWordListTest, PhrasesAreAtMost32WordsAndTheListIsKeptUntilAChange)
{
    TDoc &doc = NewDoc();
    std::string text;
    // Forty words without a full stop make one sentence longer than the limit, so only the limit
    // can cut a phrase: the run from w0 must stop at w31.
    for (int i = 0; i < 40; ++i)
        text += "w" + std::to_string(i) + " ";
    AddPar(doc, spMain, text + "{23=2}");
    const TParWordList &list = BuildWordList(doc, 0, 3);
    size_t longest = 0;
    // The words of a phrase are counted as its spaces plus one.
    for (size_t i = 0; i < list.Words.size(); ++i)
        if (list.Entries[i].Compound)
            longest = std::max<size_t>(
                longest, std::count(list.Words[i].begin(), list.Words[i].end(), u' ') + 1);
    EXPECT_EQ(longest, 32u);
    EXPECT_TRUE(doc.ParagraphAt(0)->Flags() & kParWordListBuilt);
    // The count is saved before the second call because list is a reference, and comparing it with
    // its own later state would prove nothing.
    const size_t entries = list.Entries.size();
    EXPECT_EQ(BuildWordList(doc, 0, 4).Entries.size(), entries);
    // Read through the reference from the first call: the stored entries carry the new stamp 4
    // instead of 3, so the kept list was restamped in place.
    EXPECT_EQ(list.Entries.front().Stamp, 4);
    TPar &par = *doc.ParagraphAt(0);
    par.MutableText(); // a change: normalising again drops the list
    par.NormalizeCodes();
    EXPECT_FALSE(par.Flags() & kParWordListBuilt);
}

} // namespace
