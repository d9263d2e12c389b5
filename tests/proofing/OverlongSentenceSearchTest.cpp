// The Overlong Sentences search: the next or previous sentence with enough words, across
// paragraphs, never the sentence it starts in.
#include "proofing/overused/OverlongSentenceSearch.h"
#include "tests/editing/TextOpsFixture.h"

#include <gtest/gtest.h>

namespace {

using OverlongSentenceSearchTest = TextOpsTest;

// In the first paragraph the sentences start at offsets 0, 11 and 36. A search from offset 12 is
// inside the five-word sentence, so it passes over that one and finds the six words of the next
// paragraph. From offset 40 the three-word sentence is left out likewise.
TEST_F(OverlongSentenceSearchTest, FindsTheNextOrPreviousSentenceWithEnoughWords)
{
    // Sentences of 2, 5, 3 and 6 words; the last paragraph's sentence of 4.
    Par("Short one. This one has five words. Three words here.{23=2}");
    Par("Now a sentence of six words.{23=2}");
    Par("Last of all four.{23=2}");
    struct Case
    {
        const char *name;
        TTextPos from;
        bool forward;
        int32_t minWords;
        // Offsets count from the start of the paragraph, so a sentence that opens one is at 0.
        TTextPos start; // Par -1: none
        int32_t words;
    } cases[] = {
        {"the next one long enough", {0, 0}, true, 5, {0, 11}, 5},
        {"never the one at the start", {0, 12}, true, 5, {1, 0}, 6},
        {"into the next paragraph", {0, 40}, true, 4, {1, 0}, 6},
        {"backwards", {2, 3}, false, 5, {1, 0}, 6},
        {"backwards across the paragraph", {1, 3}, false, 5, {0, 11}, 5},
        {"none long enough", {0, 0}, true, 7, {-1, 0}, 0},
        {"none before the first", {0, 3}, false, 2, {-1, 0}, 0},
        {"the smallest size", {1, 3}, true, 2, {2, 0}, 4},
    };
    for (const Case &c : cases) {
        const std::optional<TOverlongSentence> found =
            FindOverlongSentence(*doc, c.from, c.forward, c.minWords);
        // A negative paragraph in the table means that nothing should be found. The assertion
        // settles this first, so the rows expecting nothing can be skipped and the others read the
        // result.
        ASSERT_EQ(found.has_value(), c.start.Par >= 0) << c.name;
        if (!found)
            continue;
        EXPECT_EQ(found->Range.Start.Par, c.start.Par) << c.name;
        EXPECT_EQ(found->Range.Start.Offset, c.start.Offset) << c.name;
        EXPECT_EQ(found->Words, c.words) << c.name;
    }
}

} // namespace
