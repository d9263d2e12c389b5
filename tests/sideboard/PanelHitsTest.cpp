// The find panel's hits: their snippets and the 100 ms slices they are collected in.
#include "sideboard/find/PanelHits.h"
#include "platform/Clock.h"
#include "sideboard/find/MarkSelectionMatches.h"
#include "tests/sideboard/FindFixture.h"

#include <QString>

namespace {

// A clock that moves on by a step each time it is read, as time passes while a search runs.
class SteppingClock : public platform::Clock
{
public:
    explicit SteppingClock(int64_t step) : step_(step) {}
    int64_t NowMs() override { return now_ += step_; }
    void Sleep(int32_t ms) override { now_ += ms; }
    std::unique_ptr<platform::ClockTimer> StartTimer(int32_t, std::function<void()>) override
    {
        return nullptr;
    }

private:
    int64_t step_;
    int64_t now_ = 0;
    ScopedService<platform::Clock> installed_{platform::ProgramClockSlot(), *this};
};

std::string Shown(const WideString &text)
{
    WideString visible = text;
    for (char16_t &c : visible)
        c = c == kSnippetMark ? u'|' : c == kFoundMark ? u'#' : c == 0x0D ? u'/' : c;
    return QString::fromStdU16String(visible).toStdString();
}

class PanelHitsTest : public FindTest
{
};

TEST_F(PanelHitsTest, LongSnippetsAreCutOnTheirFarSide)
{
    struct Case
    {
        std::u16string text;
        bool atStart;
        std::string shown;
    };
    const Case cases[] = {
        {u"short enough", false, "short enough"},
        {u"one two three four five six seven eight", false, "one two three four five six ... "},
        {u"one two three four five six seven eight", true, " ... three four five six seven eight"},
        {u"abcdefghijklmnopqrstuvwxyzabcdefghijkl", false,
         "abcdefghijklmnopqrstuvwxyzabcdefghijkl ... "}, // one word: never below 9
        {u"a bcdefghijklmnopqrstuvwxyzabcdefghijkl", true,
         " ... bcdefghijklmnopqrstuvwxyzabcdefghijkl"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Shown(ShortenSnippet(c.text, c.atStart)), c.shown);
}

TEST_F(PanelHitsTest, AHitShowsItsContextsAndItsFoundTextBetweenMarkers)
{
    Pars({"First line.{23=2}", "The old cat sat.{23=2}", "Last.{23=2}"});
    struct Case
    {
        TTextRange found;
        std::string shown;
    };
    const Case cases[] = {
        {{{1, 4}, {1, 7}}, "|First line./The |#old#| cat sat.|"},
        {{{1, 0}, {1, 3}}, "|First line.|#The#| old cat sat.|"},
        {{{1, 12}, {2, 4}}, "|First line./The old cat |#sat./Last#|.|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Shown(HitText(*doc, c.found)), c.shown);
}

TEST_F(PanelHitsTest, HitsAreCollectedInSlicesThatResumeAtAParagraph)
{
    std::vector<std::string> pars;
    for (int i = 0; i < 40; ++i)
        pars.push_back("a cat and a dog{23=2}");
    Pars(pars);
    SteppingClock clock(5); // every look at the clock takes 5 ms
    int slices = 0;
    while (SearchStateOf(*doc).PanelResumePar >= 0 && slices < 100) {
        ASSERT_TRUE(CollectPanelHits(*doc, u"cat"));
        ++slices;
    }
    EXPECT_GT(slices, 1);
    EXPECT_EQ(SearchStateOf(*doc).PanelHitRecords.size(), 40u);
    EXPECT_EQ(SearchStateOf(*doc).PanelHits->Count(), 40);
    EXPECT_EQ(Shown(SearchStateOf(*doc).PanelHitTexts[0]), "|a |#cat#| and a dog|");
}

// The slices and the marks on the selection's other occurrences search the same text with
// one compilation, until a search of the user's compiles another pattern.
TEST_F(PanelHitsTest, SlicesAndSelectionMarksShareOneCompilation)
{
    std::vector<std::string> pars;
    for (int i = 0; i < 40; ++i)
        pars.push_back("a cat and a dog{23=2}");
    Pars(pars);
    SteppingClock clock(5);
    int32_t pos = 1;
    ASSERT_TRUE(FindTokens().Find.Compile(u"dog", pos, false, kCompileFind, 0));
    const uint32_t before = FindTokens().FindCompiles;
    auto marks = AcquireFragment();
    ResetFragment(*marks);
    int slices = 0;
    while (SearchStateOf(*doc).PanelResumePar >= 0 && slices < 100) {
        ASSERT_TRUE(CollectPanelHits(*doc, u"cat"));
        MarkSelectionMatches(*doc, slices, u"cat", {false, false}, *marks);
        ++slices;
    }
    EXPECT_GT(slices, 1);
    EXPECT_EQ(FindTokens().FindCompiles - before, 1u);
    EXPECT_EQ(marks->Count(), slices);

    pos = 1;
    ASSERT_TRUE(FindTokens().Find.Compile(u"dog", pos, false, kCompileFind, 0));
    SearchStateOf(*doc).PanelResumePar = 0;
    SearchStateOf(*doc).PanelHitRecords.clear();
    ASSERT_TRUE(CollectPanelHits(*doc, u"cat"));
    ASSERT_FALSE(SearchStateOf(*doc).PanelHitRecords.empty());
    EXPECT_EQ(SearchStateOf(*doc).PanelHitRecords[0].Start.Offset, 2); // "cat", not "dog"
    ReleaseFragment(std::move(marks));
}

TEST_F(PanelHitsTest, AnAttemptThatNeverFinishesInASliceIsPassedOver)
{
    // An attempt from the first "a" walks 30000 characters to the "z" of the next
    // paragraph: longer than a slice of 100 looks at the clock.
    Pars({std::string(30000, 'a') + "{23=2}", "az{23=2}"});
    SteppingClock clock(1);
    Settings(u"", kFindWildcards);
    int slices = 0;
    while (SearchStateOf(*doc).PanelResumePar >= 0 && slices < 100) {
        CollectPanelHits(*doc, u"a*z");
        ++slices;
    }
    EXPECT_GE(slices, 10);
    EXPECT_LT(slices, 100);
    ASSERT_EQ(SearchStateOf(*doc).PanelHitRecords.size(), 1u);
    EXPECT_EQ(SearchStateOf(*doc).PanelHitRecords[0].Start.Par, 1);
}

} // namespace
