// Find Next, Replace, Replace All and Find & Select All on real documents, with the
// questions and messages a scripted interface answers and records.
#include "document/selection/DocSelection.h"
#include "tests/sideboard/FindFixture.h"

namespace {

// Runs the find engine on short documents with an interface whose answers are queued beforehand. A
// case makes paragraphs, sets a caret or a selection, fills the search settings and calls the
// engine; the selection, the text, the recorded questions and messages and the undo entries then
// show what happened. The settings are shared while the search state belongs to a document, so a
// loop over cases forgets the state before it makes the next document.
const std::string kNoInstance = "No (other) instance of the search item could be found.";
const std::string kWrapQuestion =
    "Quillmar has reached one end of the document.\rWould you like to relaunch searching from "
    "the other end of this document?";

class FindEngineTest : public FindTest
{
protected:
    std::vector<std::string> Told() const { return {ui.told.begin(), ui.told.end()}; }
    int32_t UndoEntries() const { return doc->History().Count(); }
};

TEST_F(FindEngineTest, FindNextAsksToWrapOnlyWhenItDidNotStartAtTheBeginning)
{
    struct Case
    {
        TTextPos caret;
        std::deque<bool> answers;
        std::string selected;
        size_t questions;
        std::vector<std::string> told;
    };
    // The word stands only in paragraph 0. From paragraph 1 the search runs to the end and asks
    // once; it then either wraps and selects the word, or gives up with the message and selects
    // nothing.
    const Case cases[] = {
        {{0, 0}, {}, "cat", 0, {}},     // found at once
        {{1, 0}, {true}, "cat", 1, {}}, // wrapped to the start
        {{1, 0}, {false}, "", 1, {kNoInstance}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        ui = ScriptedFindUi{};
        ui.answers = c.answers;
        Pars({"a cat{23=2}", "dog{23=2}"});
        Caret(c.caret.Par, c.caret.Offset);
        Settings(u"cat", 0);
        FindNext(*doc, ui);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(ui.asked.size(), c.questions);
        if (!ui.asked.empty()) {
            EXPECT_EQ(ui.asked[0], kWrapQuestion);
            EXPECT_EQ(ui.entries[0], 14);
        }
        EXPECT_EQ(Told(), c.told);
        // The fixture's destructor forgets the state of the last document alone, so the earlier
        // ones are dealt with here.
        ForgetSearchState(*doc);
    }
    // Not found from the very beginning: the message without a question.
    doc = NewDocumentWithWindow();
    ui = ScriptedFindUi{};
    Pars({"a dog{23=2}"});
    Caret(0, 0);
    Settings(u"cat", 0);
    FindNext(*doc, ui);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(Told(), std::vector<std::string>{kNoInstance});
}

TEST_F(FindEngineTest, ASelectedBlockIsSearchedThenTheRemainderThenTheDocument)
{
    Pars({"cat one{23=2}", "two cat{23=2}", "three{23=2}", "cat four{23=2}"});
    Select(1, 0, 2, 3);
    Settings(u"cat", 0);
    ui.answers = {true};
    FindNext(*doc, ui);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Par, 1);
    EXPECT_EQ(SearchStateOf(*doc).ScopeMode, smSelection);
    FindNext(*doc, ui); // the selection is done: the remainder is offered
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.entries[0], 30);
    EXPECT_EQ(SearchStateOf(*doc).ScopeMode, smRemainder);
    // The remainder begins at the top of the document, so the hit is in paragraph 0 and not in
    // paragraph 3.
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Par, 0);
}

TEST_F(FindEngineTest, ASelectedWordEqualToTheSearchTextSearchesTheDocument)
{
    Pars({"cat and cat{23=2}"});
    // The selection equals the search text, as it does after a hit, so it is not taken as a block
    // to search in. The next hit is at offset 8, after "cat and ".
    Select(0, 0, 0, 3);
    Settings(u"cat", 0);
    FindNext(*doc, ui);
    EXPECT_EQ(SearchStateOf(*doc).ScopeMode, smWholeDocument);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 8);
}

TEST_F(FindEngineTest, ReplaceOfASelectionThatIsNotTheNextOccurrenceOnlySelects)
{
    Pars({"x cat cat{23=2}"});
    Select(0, 0, 0, 1);
    Settings(u"cat", 0, u"dog");
    // The selected x is not a hit, so this call just moves the selection to the first cat. The
    // next call replaces that one and selects the following cat, at offset 6 after "x dog ".
    Replace(*doc, ui, false);
    EXPECT_EQ(Plain()[0], "x cat cat");
    EXPECT_EQ(Selected(), "cat");
    Replace(*doc, ui, false);
    EXPECT_EQ(Plain()[0], "x dog cat");
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 6);
}

TEST_F(FindEngineTest, ReplaceAllReplacesEveryOccurrenceAsOneUndoStep)
{
    struct Case
    {
        std::vector<std::string> pars;
        std::u16string find;
        uint8_t options;
        std::u16string replace;
        std::vector<std::string> after;
        int32_t count;
    };
    // Three paragraphs searched for ^p give 2 hits, because the last mark stays. In "big red dog"
    // the pattern takes two words at a time, so dog is left without a partner and the count is 1.
    // ^& stands for the found text, and an empty replacement deletes it.
    const Case cases[] = {
        {{"a cat, a cat{23=2}"}, u"cat", 0, u"dog", {"a dog, a dog"}, 2},
        {{"one{23=2}", "two{23=2}", "three{23=2}"}, u"^p", 0, u" ", {"one two three"}, 2},
        {{"big red dog{23=2}"},
         u"(<[a-z]@>) (<[a-z]@>)",
         kFindWildcards,
         u"\\2 \\1",
         {"red big dog"},
         1},
        {{"ab{23=2}"}, u"(a)(b)", kFindWildcards, u"\\1\\1", {"aa"}, 1},
        {{"ab{23=2}"}, u"ab", 0, u"^&^&", {"abab"}, 1},
        {{"a cat{23=2}"}, u"cat", 0, u"", {"a "}, 1},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        ui = ScriptedFindUi{};
        Pars(c.pars);
        Caret(0, 0);
        Settings(c.find, c.options, c.replace);
        // Starting at -1 shows up a count that was not written, whatever the expected number.
        int32_t count = -1;
        EXPECT_TRUE(FindOrReplaceAll(*doc, ui, true, false, count));
        EXPECT_EQ(count, c.count) << c.pars[0];
        EXPECT_EQ(Plain(), c.after) << c.pars[0];
        EXPECT_EQ(Told(), std::vector<std::string>{"Search complete. Replaced " +
                                                   std::to_string(c.count) + " occurrence(s)."});
        EXPECT_EQ(UndoEntries(), 1) << c.pars[0];
        Undo();
        EXPECT_EQ(Plain().size(), c.pars.size());
        ForgetSearchState(*doc);
    }
}

TEST_F(FindEngineTest, SwappedWordsKeepTheirFormatting)
{
    Pars({"{2=1}big{2=0} red{23=2}"});
    Caret(0, 0);
    Settings(u"(<[a-z]@>) (<[a-z]@>)", kFindWildcards, u"\\2 \\1");
    int32_t count = 0;
    FindOrReplaceAll(*doc, ui, true, false, count);
    EXPECT_EQ(Plain()[0], "red big");
    TCharAttrs attrs;
    // The letters named here fit positions counted from 1: red takes 1 to 3, the space 4, and b is
    // 5.
    doc->ParagraphAt(0)->GetCharFormatAt(1, attrs); // "r"
    EXPECT_EQ(attrs[caBold], 0);
    doc->ParagraphAt(0)->GetCharFormatAt(5, attrs); // "b"
    EXPECT_EQ(attrs[caBold], 1);
}

TEST_F(FindEngineTest, AWrappedReplaceAllIsOneUndoStepAndAnEmptyPassLeavesNone)
{
    Pars({"cat{23=2}", "cat cat{23=2}"});
    // Two hits lie from the caret on and one before it, reached after the wrap, which makes 3. One
    // undo must take back both passes.
    Caret(1, 0);
    Settings(u"cat", 0, u"dog");
    ui.answers = {true, true};
    int32_t count = 0;
    FindOrReplaceAll(*doc, ui, true, false, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Plain(), (std::vector<std::string>{"dog", "dog dog"}));
    Undo();
    EXPECT_EQ(Plain(), (std::vector<std::string>{"cat", "cat cat"}));

    ui = ScriptedFindUi{};
    const int32_t before = UndoEntries();
    Settings(u"bird", 0, u"dog");
    FindOrReplaceAll(*doc, ui, true, false, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(UndoEntries(), before);
    EXPECT_EQ(Told(), std::vector<std::string>{kNoInstance});
}

TEST_F(FindEngineTest, FormatOnlyReplacementReformatsTheFoundText)
{
    Pars({"a cat{23=2}"});
    Caret(0, 0);
    Settings(u"cat", 0, u"");
    // With a replacement format on, the empty replacement text keeps the found text and changes
    // just its look; without it the same settings would delete the word.
    SearchSettings().ReplaceFormatOn = true;
    SearchSettings().ReplaceFormat.Chars[caBold] = 1;
    int32_t count = 0;
    FindOrReplaceAll(*doc, ui, true, false, count);
    EXPECT_EQ(Plain()[0], "a cat");
    TCharAttrs attrs;
    doc->ParagraphAt(0)->GetCharFormatAt(3, attrs);
    EXPECT_EQ(attrs[caBold], 1);
}

TEST_F(FindEngineTest, FindAndSelectAllSelectsEveryOccurrence)
{
    Pars({"a b a{23=2}", "a{23=2}"});
    Settings(u"a", 0);
    int32_t count = 0;
    EXPECT_TRUE(FindOrReplaceAll(*doc, ui, false, false, count));
    EXPECT_EQ(count, 3);
    // As if each had been added in turn, the others remembered; in document order.
    const TCompoundFragment &selection = doc->Selection();
    ASSERT_EQ(selection.Count(), 3);
    const TTextRange expected[] = {{{0, 0}, {0, 1}}, {{0, 4}, {0, 5}}, {{1, 0}, {1, 1}}};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(RangesEqual(*selection.GetRange(i), expected[i])) << i;
    EXPECT_EQ(DocSelection(*doc).Remembered().Count(), 2);
    EXPECT_EQ(Told(), std::vector<std::string>{
                          "Search complete. Quillmar found and selected 3 occurrence(s)."});
}

TEST_F(FindEngineTest, FindAndSelectAllStopsAtTheMostRangesASelectionHolds)
{
    // Short paragraphs: the selection's format is gathered paragraph by paragraph.
    std::string text;
    for (int32_t i = 0; i < 32; ++i)
        text += "a ";
    // With the limit of 32767 this makes 32767 / 32 + 2 = 1025 paragraphs of 32 hits, 32800 in
    // all, which is 33 over the limit.
    Pars(std::vector<std::string>(kMaxSelectedHits / 32 + 2, text + "{23=2}"));
    Settings(u"a", 0);
    int32_t count = 0;
    EXPECT_TRUE(FindOrReplaceAll(*doc, ui, false, false, count));
    EXPECT_EQ(count, kMaxSelectedHits);
    EXPECT_EQ(doc->Selection().Count(), kMaxSelectedHits);
    EXPECT_EQ(Told(), std::vector<std::string>{
                          "Quillmar found too many items. They cannot all be selected together.\r"
                          "Only the first 32767 items were actually selected."});
}

TEST_F(FindEngineTest, ACancelKeepsWhatWasReplacedWithoutACountMessage)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "cat ";
    Pars({text + "{23=2}"});
    Caret(0, 0);
    Settings(u"cat", 0, u"dog");
    // The cancel comes at the 100th call of Cancelled. How many calls one replacement makes is not
    // fixed here, so the count is checked only to lie between 0 and 300.
    ui.cancelAfter = 100;
    int32_t count = 0;
    EXPECT_FALSE(FindOrReplaceAll(*doc, ui, true, false, count));
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 300);
    EXPECT_TRUE(Told().empty());
    // What was replaced before the cancel stays in the text as one step to undo.
    EXPECT_EQ(UndoEntries(), 1);
}

} // namespace
