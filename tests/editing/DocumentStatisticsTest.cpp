// Counting a document or its selection, with the real line and page layout.
#include "TextOpsFixture.h"

#include "document/DocumentStatistics.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "platform/DeviceContext.h"
#include "support/LocatingPageLayout.h"
#include "tests/support/GuiApp.h"

#include <QImage>

namespace {

// Installs a real line layout engine and a page layout for the length of each test. Member order
// matters: the engine takes lineContext in its constructor and installedEngine refers to the
// engine, so they are built in that order and destroyed in reverse.
class DocumentStatisticsTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        if (!measuring)
            measuring = new platform::DeviceContext(*new QImage(64, 64, QImage::Format_RGB32));
        // Remembers whether this suite made the font manager, so that the teardown destroys only
        // its own and leaves one made earlier in place.
        createdFonts = !FontManagerExists();
        if (createdFonts)
            CreateFontManager(*measuring);
    }
    // Later suites of the program expect the fonts as they found them.
    static void TearDownTestSuite()
    {
        if (createdFonts)
            DestroyFontManager();
    }
    // The document is created in the constructor body, when the layout members above are already
    // built and installed.
    DocumentStatisticsTest() : engine(*measuring, lineContext) { doc = NewDocumentWithWindow(); }
    // The document belongs to the base class and would outlive this class's members, so it is
    // released here while the engine it was laid out with still exists.
    ~DocumentStatisticsTest() override { doc.reset(); }

    // The selection decides what is counted: with a bare caret the whole main text, with selected
    // ranges just those.
    TDocStatistics Count()
    {
        TDocStatistics statistics;
        ComputeStatistics(*doc, false, statistics);
        return statistics;
    }

    static inline platform::DeviceContext *measuring = nullptr;
    static inline bool createdFonts = false;
    LocatingPageLayout pageLayout;
    TDocLineContext lineContext;
    LineLayoutEngine engine;
    ScopedLineLayout installedEngine{engine};
};

// Example: "Hello world. It is 5 pm." has 5 + 6 + 2 + 2 + 1 + 3 = 19 characters and 5 blanks, so
// 24 with spaces. A no-break space counts as a space, whereas a no-break hyphen counts as a
// character; both part words. Text without a final period still makes one sentence. Figures left
// out at the end of a row are zero.
TEST_F(DocumentStatisticsTest, CountsTheWholeMainText)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> pars;
        TDocStatistics expected;
    } cases[] = {
        // pages, words, sentences, chars without and with spaces, paragraphs, lines,
        // footnotes, endnotes, pictures, tables
        {"words and sentences", {"Hello world. It is 5 pm.{23=2}"}, {1, 6, 2, 19, 24, 1, 1}},
        {"a number and a period is no sentence",
         {"12.{23=2}", "Go on.{23=2}"},
         {1, 3, 1, 8, 9, 2, 2}},
        {"a tab and a picture add no character",
         {"a{23=9}b{27=0}c{23=2}"},
         {1, 3, 1, 3, 3, 1, 1, 0, 0, 1}},
        {"no-break space and hyphen", {"a{23=11}b{23=12}c{23=2}"}, {1, 3, 1, 4, 5, 1, 1}},
        {"a page break starts a second page", {"one{23=8}two{23=2}"}, {2, 2, 1, 6, 6, 1, 2}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Pars(c.pars);
        Caret(0, 0);
        const TDocStatistics s = Count();
        const TDocStatistics &e = c.expected;
        EXPECT_EQ(s.Pages, e.Pages) << c.name;
        EXPECT_EQ(s.Words, e.Words) << c.name;
        EXPECT_EQ(s.Sentences, e.Sentences) << c.name;
        EXPECT_EQ(s.CharsWithoutSpaces, e.CharsWithoutSpaces) << c.name;
        EXPECT_EQ(s.CharsWithSpaces, e.CharsWithSpaces) << c.name;
        EXPECT_EQ(s.Paragraphs, e.Paragraphs) << c.name;
        EXPECT_EQ(s.Lines, e.Lines) << c.name;
        EXPECT_EQ(s.Pictures, e.Pictures) << c.name;
        EXPECT_EQ(s.Format, doc->Format()) << c.name;
    }
}

// In the first paragraph the page break is character 7, so "three" starts at 8 and "four" at 14.
// The range from 4 to 14 covers "two" and "three" on two pages. Two ranges in the same paragraph
// count that paragraph and its page once.
TEST_F(DocumentStatisticsTest, CountsTheSelectedRanges)
{
    Pars({"one two{23=8}three four{23=2}", "five six{23=2}"});
    struct Case
    {
        const char *name;
        std::vector<TTextRange> ranges;
        int32_t pages;
        int32_t words;
        int32_t paragraphs;
    } cases[] = {
        {"across the page boundary", {{{0, 4}, {0, 14}}}, 2, 2, 1},
        {"two ranges on one page", {{{0, 0}, {0, 3}}, {{0, 4}, {0, 7}}}, 1, 2, 1},
        {"part of a word counts the word", {{{1, 1}, {1, 3}}}, 1, 1, 1},
        {"into the next paragraph", {{{0, 14}, {1, 4}}}, 1, 2, 2},
    };
    for (const Case &c : cases) {
        TCompoundFragment &selection = doc->Selection();
        // The cases share one document, so the ranges of the case before must go first.
        selection.SetCount(0);
        for (const TTextRange &range : c.ranges)
            selection.InsertRange(selection.Count(), range);
        const TDocStatistics s = Count();
        EXPECT_EQ(s.Pages, c.pages) << c.name;
        EXPECT_EQ(s.Words, c.words) << c.name;
        EXPECT_EQ(s.Paragraphs, c.paragraphs) << c.name;
    }
}

// With the flag on, words and characters are still counted (3 + 3 + 6 = 12), while the figures
// that need layout or structure stay 0. The flag is pushed for this one count and popped before
// the checks.
TEST_F(DocumentStatisticsTest, WordCountOnlyNeitherPaginatesNorCountsStructure)
{
    Pars({"one two{23=8}three.{23=2}"});
    doc->PushStateFlagOn(sfCountWordsOnly);
    const TDocStatistics s = Count();
    doc->PopStateFlag();
    EXPECT_EQ(s.Words, 3);
    EXPECT_EQ(s.CharsWithoutSpaces, 12);
    EXPECT_EQ(s.Pages, 0);
    EXPECT_EQ(s.Sentences, 0);
    EXPECT_EQ(s.Paragraphs, 0);
    EXPECT_EQ(s.Lines, 0);
}

} // namespace
