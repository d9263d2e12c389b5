/*
 * Tests character formatting at two levels. Two plain functions are fed tables of values: one
 * settles attributes that exclude each other, the other computes a relative step. The fixture
 * tests then send format requests to a real document with Perform, read the result back character
 * by character and check how many entries the undo history gained. Text comes from strings in
 * which a {number=value} marker sets an attribute from that point on, and these markers take up no
 * character position.
 */
#include "FormatTestFixture.h"

#include "document/OperationRequests.h"
#include "document/undo/EditStateFlags.h"
#include "editing/CharFormatOperations.h"

#include <vector>

namespace {

// One row of the table: the attributes set before the call and the values looked up after it. The
// loop compares just the attributes listed in expected, so a row names those it wants checked.
struct ExclusiveCase
{
    std::vector<std::pair<int, int32_t>> given;
    std::vector<std::pair<int, int32_t>> expected; // others stay as given
};

// Small caps pairs with all caps, and strike with double strike. The third group is uneven: emboss
// and engrave exclude each other as well as shadow and outline, but shadow and outline may stand
// together. That is why switching shadow on leaves outline unset while emboss and engrave become
// 0.
TEST(ExclusiveAttrsTest, SwitchingOneOnSwitchesItsGroupOff)
{
    const ExclusiveCase cases[] = {
        {{{caStrike, 1}}, {{caStrike, 1}, {caDoubleStrike, 0}}},
        {{{caDoubleStrike, 1}}, {{caStrike, 0}, {caDoubleStrike, 1}}},
        {{{caSmallCaps, 1}}, {{caSmallCaps, 1}, {caAllCaps, 0}}},
        {{{caShadow, 1}},
         {{caShadow, 1}, {caOutline, kUnsetCharAttr}, {caEmboss, 0}, {caEngrave, 0}}},
        {{{caOutline, 1}}, {{caShadow, kUnsetCharAttr}, {caEmboss, 0}, {caEngrave, 0}}},
        {{{caEmboss, 1}}, {{caShadow, 0}, {caOutline, 0}, {caEmboss, 1}, {caEngrave, 0}}},
        {{{caEngrave, 1}}, {{caShadow, 0}, {caOutline, 0}, {caEmboss, 0}, {caEngrave, 1}}},
        // Switching off touches nothing else.
        {{{caSmallCaps, 0}}, {{caSmallCaps, 0}, {caAllCaps, kUnsetCharAttr}}},
        // Examined from the highest number down: the later attribute of a group wins.
        {{{caSmallCaps, 1}, {caAllCaps, 1}}, {{caSmallCaps, 0}, {caAllCaps, 1}}},
        {{{caShadow, 1}, {caEmboss, 1}}, {{caShadow, 0}, {caEmboss, 1}}},
    };
    for (const ExclusiveCase &c : cases) {
        TCharAttrs attrs;
        // Starting from unset attributes lets a row tell "switched off" (0) from "not touched"
        // (kUnsetCharAttr).
        ClearCharAttrs(attrs);
        for (auto [n, value] : c.given)
            attrs[n] = value;
        ResolveExclusiveAttrs(attrs);
        for (auto [n, value] : c.expected)
            EXPECT_EQ(attrs[n], value) << "attribute " << n << " of case " << c.given[0].first;
    }
}

TEST(RelativeStepTest, StepsAndClamps)
{
    struct Case
    {
        int n;
        int32_t current;
        int32_t step;
        int32_t expected;
    };
    // The step has three readings. 2110 is 2000 plus a percentage, so 20 x 110 / 100 = 22; 1900 is
    // simply added, giving 1920; the two named constants walk the list of sizes. Limits apply to
    // the result: 1990 + 100 = 2090 is cut to 2000, and 2 - 1 = 1 goes back up to 2.
    const Case cases[] = {
        {caSize, 20, 2110, 22},              // 110 percent
        {caSize, 20, 1900, 1920},            // a plain step below 2000 adds
        {caSize, 20, kNextLargerSize, 22},   // the next listed size
        {caSize, 21, kNextLargerSize, 22},   // from between two listed sizes
        {caSize, 20, kNextSmallerSize, 18},  //
        {caSize, 144, kNextLargerSize, 144}, // above the largest listed size stays
        {caSize, 300, kNextLargerSize, 300}, //
        {caSize, 16, kNextSmallerSize, 16},  // below the smallest stays
        {caSize, 2, -1, 2},                  // never below 2 half-points
        {caSize, 1990, 100, 2000},           // nor above 2000
        {caRaise, 990, 20, 1000},            // raising stops at 1000
        {caRaise, -990, -20, -1000},         //
        {caSpacing, 7, 0, 8},                // rounded to even first
        {caSpacing, 19990, 100, 20000},      //
        {caSpacing, -19990, -100, -20000},   //
        {caKerning, 3, 5, 8},                // others unclamped
    };
    for (const Case &c : cases)
        EXPECT_EQ(RelativeAttrValue(c.n, c.current, c.step), c.expected)
            << c.n << " " << c.current << " " << c.step;
}

using CharFormatTest = FormatTestFixture;

// The range [2, 5) starts in the run "abc" and ends in the run "defgh", so c, d and e turn bold
// across a format change. Comparing whole attribute sets shows that neither run takes over the
// other's attributes.
TEST_F(CharFormatTest, BoldInsideAParagraphAndItsUndoKeepEveryOtherCharactersFormat)
{
    int32_t par = Par("{6=1}abc{1=24}defgh");
    std::vector<TCharAttrs> before;
    for (int32_t i = 0; i < 8; ++i)
        before.push_back(FormatAt(par, i));
    TTextRange range = Range(par, 2, par, 5);
    TCharAttrs bold = OnlyAttr(caBold, 1);
    ASSERT_TRUE(Perform(*doc, TFormatFontRequest{.Range = &range, .Attrs = bold}));
    for (int32_t i = 0; i < 8; ++i) {
        TCharAttrs expected = before[i];
        expected[caBold] = i >= 2 && i < 5 ? 1 : 0;
        EXPECT_TRUE(CharAttrsEqual(FormatAt(par, i), expected)) << "character " << i;
    }
    Undo(*doc, true);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_TRUE(CharAttrsEqual(FormatAt(par, i), before[i])) << "character " << i;
}

// The text starts in all caps and only small caps is requested. The request must switch all caps
// off itself, and a single history entry means that one undo reverts both.
TEST_F(CharFormatTest, SmallCapsSwitchesAllCapsOffInTheSameStep)
{
    int32_t par = Par("{10=1}shout");
    TTextRange range = Range(par, 0, par, 5);
    TCharAttrs smallCaps = OnlyAttr(caSmallCaps, 1);
    Perform(*doc, TFormatFontRequest{.Range = &range, .Attrs = smallCaps});
    EXPECT_EQ(FormatAt(par, 2)[caAllCaps], 0);
    EXPECT_EQ(FormatAt(par, 2)[caSmallCaps], 1);
    EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(CharFormatTest, GrowingMixedSizesMovesEachRunToItsNextListedSize)
{
    int32_t par = Par("{1=20}ab{1=24}cd{1=144}ef");
    Select(par, 0, par, 6);
    // Relative requests carry no range and work on the selection. The step is computed for each
    // run from its own size: 20 becomes 22, 24 becomes 28, and 144 stays because no larger size is
    // listed.
    Perform(*doc, TFormatFontRelativeRequest{caSize, kNextLargerSize});
    EXPECT_EQ(FormatAt(par, 0)[caSize], 22);
    EXPECT_EQ(FormatAt(par, 2)[caSize], 28);
    EXPECT_EQ(FormatAt(par, 4)[caSize], 144);
    EXPECT_EQ(HistoryCount(), 1);
}

// With a caret instead of a range, the request either changes text and records it, or records
// nothing and stores the attribute in SelectionCharFormat for text to come. Offset 5 of "one two"
// lies inside "two", hence [4, 7); offset 3 touches the end of "one" but does not count as inside
// it.
TEST_F(CharFormatTest, ACaretFormatsTheWordTheEmptyParagraphOrOnlyThePendingFormat)
{
    struct Case
    {
        const char *name;
        std::string text;
        int32_t caret;
        uint32_t editFlags;
        bool recorded;
        int32_t boldFrom; // characters [boldFrom, boldTo) become bold when recorded
        int32_t boldTo;
    };
    const Case cases[] = {
        {"inside a word, whole-word option", "one two", 5, kEditFlagFormatWholeWord, true, 4, 7},
        {"after the word's last letter", "one two", 3, kEditFlagFormatWholeWord, false, 0, 0},
        {"inside a word, option off", "one two", 5, 0, false, 0, 0},
        {"empty paragraph", "", 0, 0, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t par = Par(c.text);
        Select(par, c.caret, par, c.caret);
        editOptions.flags = c.editFlags;
        // The cases share one document whose history keeps growing, so the count is compared with
        // its value just before the request.
        int32_t entries = HistoryCount();
        TCharAttrs bold = OnlyAttr(caBold, 1);
        Perform(*doc, TFormatFontRequest{.Fragment = &doc->Selection(), .Attrs = bold});
        EXPECT_EQ(HistoryCount(), entries + (c.recorded ? 1 : 0));
        // The last case expects 0 after two cases that left 1 here, so a pending attribute must
        // not carry over to the next caret position.
        EXPECT_EQ(doc->SelectionCharFormat[caBold], c.recorded ? 0 : 1)
            << "the pending format takes the attribute when nothing is recorded";
        for (int32_t i = 0; i < doc->ParagraphAt(par)->Length(); ++i)
            EXPECT_EQ(FormatAt(par, i)[caBold], i >= c.boldFrom && i < c.boldTo ? 1 : 0) << i;
    }
}

// The bold set at the caret has no text yet. When "text", the range [6, 10), is then made italic,
// it receives the waiting bold too, while "plain", where the caret stood, stays as it was.
TEST_F(CharFormatTest, APendingFormatJoinsTheNextFormatGivenToText)
{
    doc->SetStateFlag(sfShown, true);
    int32_t par = Par("plain text");
    Select(par, 2, par, 2);
    TCharAttrs bold = OnlyAttr(caBold, 1);
    Perform(*doc, TFormatFontRequest{.Fragment = &doc->Selection(), .Attrs = bold});
    EXPECT_TRUE(doc->StateFlag(sfKeepTypingFormat));

    TTextRange range = Range(par, 6, par, 10);
    TCharAttrs italic = OnlyAttr(caItalic, 1);
    Perform(*doc, TFormatFontRequest{.Range = &range, .Attrs = italic});
    EXPECT_EQ(FormatAt(par, 7)[caItalic], 1);
    EXPECT_EQ(FormatAt(par, 7)[caBold], 1);
    EXPECT_EQ(FormatAt(par, 1)[caBold], 0);
}

} // namespace
