// The per-paragraph search for the other occurrences of the selected text.
#include "sideboard/MarkSelectionMatches.h"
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
        auto matches = AcquireFragment();
        ResetFragment(*matches);
        MarkSelectionMatches(*doc, 0, c.text, {c.exact, false}, *matches);
        std::vector<int32_t> starts;
        if (!IsFragmentEmpty(matches.get()))
            for (int32_t i = 0; i < matches->Count(); ++i)
                starts.push_back(matches->GetRange(i)->Start.Offset);
        EXPECT_EQ(starts, c.starts) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(SearchSettings().FindText, u"kept"); // the dialog's settings come back
        ForgetSearchState(*doc);
    }
}

} // namespace
