/*
 * Checks how a paragraph maps its mixed buffer of text units and inline codes to character
 * positions, and the queries built on that mapping. Some codes hold a position and read as a
 * control character, others are skipped. Plain text is lent out from a stack of buffers, or from
 * one cached paragraph, and has to be released again, which is why several tests end by checking
 * that the depth is 0.
 */
#include "ParTestFixture.h"
#include "document/PlainTextStack.h"
#include "foundation/text/CharClasses.h"

#include <gtest/gtest.h>

namespace {

using TParTest = ParTestFixture;

// a b tab c mark, with codes of no position between them.
const char *const kMixed = "{1=20}ab{2=1}{23=9}c{28=5}{23=2}{29=5}";

// Kinds 23 to 27 take one position each, while fonts, attributes and field begins or ends take
// none. In kMixed that leaves a, b, the tab, c and the mark, so 5.
TEST_F(TParTest, LengthCountsTextUnitsAndCharacterCodes)
{
    EXPECT_EQ(Par(kMixed).Length(), 5);
    EXPECT_EQ(Par("{24=1}{25=0}{26=3}{27=4}{28=1}{29=1}{0=3}").Length(), 4);
}

// A text unit takes 2 bytes and a code 9. In kMixed a starts at 9, behind the first code, and b at
// 11. The tab code starts at 22, after the 9 bytes of {2=1}. Offsets below 0 give the first
// character, and those from the length upwards give the last one.
TEST_F(TParTest, ByteOffsetOfCharSkipsCodesWithoutPositionAndClamps)
{
    TPar &par = Par(kMixed);
    const struct
    {
        int32_t offset, of, after;
    } cases[] = {
        {-5, 9, 11}, {0, 9, 11},  {1, 11, 13}, {2, 22, 31},
        {3, 31, 33}, {4, 42, 51}, {5, 42, 51}, {100, 42, 51},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(par.ByteOffsetOfChar(c.offset), c.of) << c.offset;
        EXPECT_EQ(par.ByteOffsetAfterChar(c.offset), c.after) << c.offset;
    }
}

TEST_F(TParTest, PlainTextHasOneUnitPerCharacterPosition)
{
    const struct
    {
        const char *notation;
        std::u16string plain;
    } cases[] = {
        {kMixed, u"ab\tc\x02"},
        {"{24=1}{25=0}{26=3}{27=4}", u"\x03\x04\x05\x0A"},
        {"x{23=7}{23=8}{23=6}{23=11}{23=16}", u"x\x07\x08\x06\x0B\x10"},
        {"{2=1}", u""},
    };
    for (const auto &c : cases) {
        TPar &par = Par(c.notation);
        ScopedPlainText text(par);
        EXPECT_EQ(std::u16string(text.Text()), c.plain) << c.notation;
        for (int32_t i = 0; i < par.Length(); ++i)
            EXPECT_EQ(par.CharAt(i), c.plain[i]) << c.notation << " at " << i;
    }
    EXPECT_EQ(PlainTextDepth(), 0);
}

TEST_F(TParTest, EmptyParagraphReadsAsNothing)
{
    TPar &par = Par("");
    EXPECT_EQ(par.LastChar(), 0);
    EXPECT_EQ(par.CharAt(0), 0);
    ScopedPlainText text(par);
    // The text ends in a zero unit even when there are no characters, so callers may scan for it.
    EXPECT_EQ(text.Text()[0], 0);
}

TEST_F(TParTest, CharAtOutsideTheParagraphIsZero)
{
    TPar &par = Par("ab");
    EXPECT_EQ(par.CharAt(-1), 0);
    EXPECT_EQ(par.CharAt(2), 0);
}

// The inner text must not overwrite the outer one, since a caller may still be reading it when it
// asks for another paragraph.
TEST_F(TParTest, NestedPlainTextLevelsUseSeparateBuffers)
{
    TPar &a = Par("first");
    TPar &b = Par("second");
    ScopedPlainText outer(a);
    {
        ScopedPlainText inner(b);
        EXPECT_EQ(PlainTextDepth(), 2);
        EXPECT_EQ(std::u16string(inner.Text()), u"second");
    }
    EXPECT_EQ(std::u16string(outer.Text()), u"first");
    EXPECT_EQ(PlainTextDepth(), 1);
}

TEST_F(TParTest, CachedParagraphServesItsTextUntilItChanges)
{
    TPar &par = Par("abc");
    SelectCachedParagraph(par);
    ASSERT_NE(CachedPlainText(par), nullptr);
    // Caching a paragraph takes no level of the stack. GetPlainText then hands out the cached
    // buffer itself, but still needs its ReleasePlainText.
    EXPECT_EQ(PlainTextDepth(), 0);
    EXPECT_EQ(par.GetPlainText(), CachedPlainText(par));
    ReleasePlainText();
    EXPECT_EQ(par.CharAt(1), u'b');

    // A change of the buffer drops the cached text, so CharAt(3) finds the new unit instead of the
    // old end.
    par.AppendText(u"d");
    EXPECT_EQ(CachedPlainText(par), nullptr);
    EXPECT_EQ(par.CharAt(3), u'd');
    ClearCachedParagraph();
}

TEST_F(TParTest, LastCharStepsBackOverCodesWithoutPosition)
{
    const struct
    {
        const char *notation;
        char16_t last;
    } cases[] = {
        {"ab", u'b'},
        {"ab{2=1}{28=3}{29=3}", u'b'},
        {"ab{23=2}{29=3}", 0x0002},
        {"ab{26=9}", 0x0005},
        {"{2=1}", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Par(c.notation).LastChar(), c.last) << c.notation;
}

// Only begins and ends of fields may follow the section code. An attribute code such as {2=1}
// behind it already hides the section.
TEST_F(TParTest, SectionAtEndStepsOverTrailingFieldCodesOnly)
{
    EXPECT_EQ(Par("x{24=77}{29=5}{28=6}").GetSectionAtEnd(), 77);
    EXPECT_EQ(Par("x{24=77}").GetSectionAtEnd(), 77);
    EXPECT_EQ(Par("x{23=2}{29=5}").GetSectionAtEnd(), kNoHandle);
    EXPECT_EQ(Par("x{24=77}{2=1}").GetSectionAtEnd(), kNoHandle);
}

// Offset 0 has nothing before it and counts as true. Offset 2 covers the two breaks, and offset 3
// takes in the a and fails. The section character counts as a break only when the argument is
// true.
TEST_F(TParTest, BreakQueriesReadThePlainText)
{
    TPar &breaks = Par("{23=8}{23=6}ab");
    EXPECT_TRUE(breaks.IsOnlyBreaksBefore(0));
    EXPECT_TRUE(breaks.IsOnlyBreaksBefore(2));
    EXPECT_FALSE(breaks.IsOnlyBreaksBefore(3));
    EXPECT_TRUE(breaks.HasBreakChar(false));

    TPar &section = Par("ab{24=1}");
    EXPECT_FALSE(section.HasBreakChar(false));
    EXPECT_TRUE(section.HasBreakChar(true));
    EXPECT_FALSE(Par("ab{23=2}").HasBreakChar(true));

    EXPECT_TRUE(Par("a{23=16}b").ContainsNoteNumber());
    EXPECT_FALSE(Par("a{23=9}b").ContainsNoteNumber());
    EXPECT_EQ(PlainTextDepth(), 0);
}

// The format belongs to the character before the offset: in a{1=30}b offset 1 still gives a's size
// 24 and offset 2 gives b's 30. Offset 0 has no character before it and uses the first one, so a
// leading {1=20} counts. Offsets past the end give the last character.
TEST_F(TParTest, CharFormatAtOffsetReplaysCodesBeforeThePreviousCharacter)
{
    const struct
    {
        const char *notation;
        int32_t offset;
        int32_t size, bold;
    } cases[] = {
        {"{1=20}ab", 0, 20, 0},
        {"{1=20}ab", 1, 20, 0},
        {"a{1=30}b", 0, 24, 0},
        {"a{1=30}b", 1, 24, 0},
        {"a{1=30}b", 2, 30, 0},
        {"a{2=1}b{2=0}c", 2, 24, 1},
        {"a{2=1}b{2=0}c", 3, 24, 0},
        {"a{2=1}b{2=0}c", 99, 24, 0},
        {"a{2=1}b{28=4}{2=0}{23=2}", 3, 24, 0},
    };
    for (const auto &c : cases) {
        TCharAttrs attrs;
        Par(c.notation).GetCharFormatAt(c.offset, attrs);
        EXPECT_EQ(attrs[caSize], c.size) << c.notation << " at " << c.offset;
        EXPECT_EQ(attrs[caBold], c.bold) << c.notation << " at " << c.offset;
    }
}

TEST_F(TParTest, GetIndexTrustsOnlyAMatchingCache)
{
    Par("a");
    TPar &second = Par("b");
    EXPECT_EQ(second.GetIndex(), 1);
    // Index 0 belongs to the other paragraph and 42 lies outside the list, so both cached values
    // have to be rejected and the paragraph searched for. One that was never added to the list
    // gives -1.
    second.IndexCache = 0;
    EXPECT_EQ(second.GetIndex(), 1);
    second.IndexCache = 42;
    EXPECT_EQ(second.GetIndex(), 1);
    TPar stray(&owner);
    EXPECT_EQ(stray.GetIndex(), -1);
}

TEST_F(TParTest, ApostropheBreaksWordsOnlyInFrenchAndItalian)
{
    // This setting lives outside the paragraph, so the test resets the cache at its end to keep it
    // from reaching other tests.
    SetApostrophesWordClass(0);
    const struct
    {
        int32_t language;
        bool breaks;
    } cases[] = {{1036, true}, {3084, true}, {1040, true}, {1033, false}, {1031, false}};
    for (const auto &c : cases) {
        // The language comes from the code at the start of the text, while the character to judge
        // is passed in. That is why a space can be asked about at the position of the h.
        TPar &par = Par("{22=" + std::to_string(c.language) + "}l'homme");
        EXPECT_EQ(par.IsWordBreakAt(u'\'', 2), c.breaks) << c.language;
        EXPECT_EQ(par.IsWordBreakAt(0x2019, 2), c.breaks) << c.language;
        EXPECT_TRUE(par.IsWordBreakAt(u' ', 2));
        EXPECT_FALSE(par.IsWordBreakAt(u'h', 2));
    }
    ResetWordCharCache();
}

TEST_F(TParTest, TextUnitsThatReadAsCodeMarksAreRefusedInDebugBuilds)
{
    TPar &par = Par("a");
    // With NDEBUG the macro just runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(par.AppendText(u"b\x01"), "inline codes");
}

} // namespace
