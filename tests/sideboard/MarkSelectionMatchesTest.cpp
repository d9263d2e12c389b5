// The per-paragraph search for the other occurrences of the selected text.
#include "sideboard/find/MarkSelectionMatches.h"
#include "tests/sideboard/FindFixture.h"

namespace {

class MarkSelectionMatchesTest : public FindTest
{
};

TEST_F(MarkSelectionMatchesTest, MarksWholeWordOccurrencesOfOneParagraph)
{
    struct Case
    {
        std::u16string text;
        bool exact;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {
        {u"cat", false, {0, 18, 28}}, // not in "cat's": the apostrophe joins words
        {u"cat", true, {0, 18}},
        {u"-cat", false, {}}, // begins with a separator: may stand inside a word
        {u"at", false, {}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Pars({"cat concatenate x cat cat's Cat{23=2}", "cat{23=2}"});
        SearchSettings().FindText = u"kept";
        SearchSettings().Options = kFindWholeWords | kFindWildcards;
        auto matches = AcquireFragment();
        ResetFragment(*matches);
        MarkSelectionMatches(*doc, 0, c.text, {c.exact, false}, *matches);
        std::vector<int32_t> starts;
        if (!IsFragmentEmpty(matches.get()))
            for (int32_t i = 0; i < matches->Count(); ++i)
                starts.push_back(matches->GetRange(i)->Start.Offset);
        EXPECT_EQ(starts, c.starts) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(SearchSettings().FindText, u"kept"); // the dialog's settings come back
        EXPECT_EQ(SearchSettings().Options, kFindWholeWords | kFindWildcards);
        ForgetSearchState(*doc);
    }
}

// The pattern is compiled once for the paragraphs of a search, and again when a search of
// the user's compiled another pattern in between; the user's last match stays.
TEST_F(MarkSelectionMatchesTest, KeepsItsPatternOnlyWhileNothingElseCompiles)
{
    Pars({"cat dog cat{23=2}", "dog cat{23=2}"});
    const TTextRange userMatch{{1, 0}, {1, 3}};
    SearchStateOf(*doc).LastWholeMatch = userMatch;
    struct Step
    {
        int32_t par;
        const char16_t *userPattern; // compiled by a search of the user's before the step
        std::vector<int32_t> starts;
        uint32_t compiles; // by the step itself
    };
    const Step steps[] = {
        {0, nullptr, {0, 8}, 1},
        {1, nullptr, {4}, 0},
        {0, u"dog", {0, 8}, 1},
        {1, u"d?g", {4}, 1},
    };
    for (const Step &step : steps) {
        if (step.userPattern) {
            int32_t pos = 1;
            ASSERT_TRUE(FindTokens().Find.Compile(step.userPattern, pos, true, kCompileFind, 0));
        }
        const uint32_t compilesBefore = FindTokens().FindCompiles;
        auto matches = AcquireFragment();
        ResetFragment(*matches);
        MarkSelectionMatches(*doc, step.par, u"cat", {false, false}, *matches);
        std::vector<int32_t> starts;
        if (!IsFragmentEmpty(matches.get()))
            for (int32_t i = 0; i < matches->Count(); ++i)
                starts.push_back(matches->GetRange(i)->Start.Offset);
        EXPECT_EQ(starts, step.starts) << step.par;
        EXPECT_EQ(FindTokens().FindCompiles - compilesBefore, step.compiles) << step.par;
        ReleaseFragment(std::move(matches));
    }
    EXPECT_TRUE(RangesEqual(SearchStateOf(*doc).LastWholeMatch, userMatch));
}

} // namespace
