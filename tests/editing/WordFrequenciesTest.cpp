// The word-frequency count: which phrases stay, when it counts again, and cancellation.
#include "TextOpsFixture.h"

#include "document/words/WordFrequencyTable.h"
#include "editing/WordFrequencies.h"
#include "foundation/LongOperation.h"
#include "foundation/ProgramFlags.h"
#include "platform/Unicode.h"

#include <functional>
#include <string>

namespace {

// Answers the count's questions as a test scripts them.
class ScriptedFrequencyServices : public WordFrequencyServices
{
public:
    // Runs whenever the count lets input through. The scripted callback comes before the cancel
    // request, and calls keeps growing over several counts in one test.
    void ProcessInput() override
    {
        ++calls;
        busySeen = busySeen || IsProgramBusy();
        if (onInput)
            onInput();
        // Equality makes the request once only, so a later count in the same test is not
        // cancelled. The default of -1 never matches.
        if (calls == escAtCall)
            RequestLongOperationCancel();
    }
    std::vector<WideString> UnwantedPhrases(int32_t) override { return unwanted; }

    int calls = 0;
    int escAtCall = -1;
    bool busySeen = false;
    std::function<void()> onInput;
    std::vector<WideString> unwanted;
    // Declared last and so destroyed first, while the members that ProcessInput uses still exist.
    ScopedService<WordFrequencyServices> installed{WordFrequencyServicesSlot(), *this};
};

class WordFrequenciesTest : public TextOpsTest
{
protected:
    // Writes each entry as text and number of occurrences, such as "the x2". The table must exist
    // and each entry needs an occurrence, since the first one decides the "unwanted" ending.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (const TWordFrequencyEntry &e : WordFrequencyTableOf(*doc)->Entries)
            entries.push_back(platform::WideToUtf8(e.Text) + " x" +
                              std::to_string(e.Occurrences.size()) +
                              (e.Occurrences.front().Unwanted ? " unwanted" : ""));
        return entries;
    }

    ScriptedFrequencyServices services;
};

TEST_F(WordFrequenciesTest, ShortAndCoveredPhrasesAreDropped)
{
    services.unwanted = {u"stay in"};
    Pars({"{22=1033}To be or not. To be or not.{23=2}",
          "{22=1033}We stay in the house in the end.{23=2}"});
    ASSERT_TRUE(GetWordFrequencies(*doc));
    const std::vector<std::string> entries = Entries();
    auto has = [&](const std::string &entry) {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    };
    EXPECT_TRUE(has("To be or not x2")) << "starts with 'to' and three words";
    EXPECT_TRUE(has("stay in x1 unwanted")) << "given as unwanted, kept though once";
    EXPECT_TRUE(has("the x2")) << "single words stay";
    // "To be", "be or not" and "or not" occur only inside the longer phrase, equally often. "in
    // the" goes although it occurs twice, and "house in" occurs once.
    for (const char *dropped :
         {"To be x2", "be or not x2", "in the x2", "or not x2", "house in x1"})
        EXPECT_FALSE(has(dropped)) << dropped;
    EXPECT_FALSE(IsProgramBusy());
    EXPECT_TRUE(services.busySeen);
}

TEST_F(WordFrequenciesTest, CountsAgainOnlyAfterTheHistoryChanged)
{
    Pars({"{22=1033}one two one two{23=2}"});
    ASSERT_TRUE(GetWordFrequencies(*doc));
    // The number of input calls stands for the work done: if it has not moved, the table was
    // reused.
    const int first = services.calls;
    EXPECT_GT(first, 0);
    ASSERT_TRUE(GetWordFrequencies(*doc));
    EXPECT_EQ(services.calls, first) << "nothing changed: no work";
    Caret(0, 3);
    Type(u"x");
    // The text is as before, yet the count must run again, because it goes by the undo history and
    // not by the text.
    Undo();
    ASSERT_TRUE(GetWordFrequencies(*doc));
    EXPECT_GT(services.calls, first) << "typed and undone: the ids changed";
}

TEST_F(WordFrequenciesTest, EscFreesTheTableAndTheNextCallCountsAfresh)
{
    Pars({"{22=1033}alpha beta{23=2}"});
    services.escAtCall = 1;
    EXPECT_FALSE(GetWordFrequencies(*doc));
    EXPECT_EQ(WordFrequencyTableOf(*doc), nullptr);
    EXPECT_FALSE(IsProgramBusy());
    // The call number is already past 1, so this count runs to its end.
    ASSERT_TRUE(GetWordFrequencies(*doc));
    EXPECT_NE(WordFrequencyTableOf(*doc), nullptr);
}

TEST_F(WordFrequenciesTest, ALargeCountCancelledOrLosingItsDocumentLeavesNothingBehind)
{
    // So many paragraphs make sure that the count reaches its tenth input call while still at
    // work.
    for (int i = 0; i < 2000; ++i)
        Par("{22=1033}Some words to count again and again.{23=2}");
    services.escAtCall = 10; // deep inside the paragraphs
    EXPECT_FALSE(GetWordFrequencies(*doc));
    EXPECT_EQ(WordFrequencyTableOf(*doc), nullptr);
    services.escAtCall = -1;
    // The document is freed in the middle of its own count, which must notice this and return
    // false without using it again.
    services.onInput = [this] { doc.reset(); };
    // The address is kept because doc is null afterwards; it then serves only to ask whether that
    // document is alive.
    TDoc *gone = doc.get();
    EXPECT_FALSE(GetWordFrequencies(*gone));
    EXPECT_FALSE(IsDocumentAlive(gone));
    EXPECT_FALSE(IsProgramBusy());
}

} // namespace
