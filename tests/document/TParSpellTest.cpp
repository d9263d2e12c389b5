/*
 * Checks the spelling state of a paragraph and the texts its note fields show. Paragraphs are
 * built from a notation where {kind=value} stands for an inline code and the rest is text. The
 * paragraph asks its owner for settings and field data, so the tests fill the owner first and then
 * read back the paragraph or what the owner received.
 */
#include "ParTestFixture.h"

namespace {

using TParSpellTest = ParTestFixture;

// The steps run on one paragraph, so each starts from the range left before it. 25-30 leaves a gap
// after 10-20 and is ignored, while 20-30 shares the edge 20 and extends it to 10-30.
TEST_F(TParSpellTest, CheckedRangeGrowsOnlyByTouchingRanges)
{
    TPar &par = Par("some text");
    const struct
    {
        int32_t a, b, start, end;
    } steps[] = {{10, 20, 10, 20}, {25, 30, 10, 20}, {20, 30, 10, 30},
                 {5, 40, 5, 40},   {7, 7, 5, 40},    {1, 6, 1, 40}};
    for (const auto &s : steps) {
        par.MarkSpellChecked(s.a, s.b);
        EXPECT_EQ(par.CheckedStart(), s.start) << s.a << "-" << s.b;
        EXPECT_EQ(par.CheckedEnd(), s.end) << s.a << "-" << s.b;
    }
    EXPECT_TRUE(par.IsSpellChecked(12, 40));
    EXPECT_FALSE(par.IsSpellChecked(0, 12));
}

TEST_F(TParSpellTest, NewCheckerStateForgetsEverything)
{
    TPar &par = Par("word");
    par.MarkSpellChecked(0, 4);
    par.AddSpellMark(0, 4, 1);
    par.CheckerArray(0).assign(2, 9);
    // A changed counter alone makes the stored range 0-4 stale, even before ResetSpellState clears
    // it.
    owner.spellCounter = 2;
    EXPECT_FALSE(par.IsSpellChecked(0, 4));
    par.ResetSpellState();
    EXPECT_EQ(par.CheckedEnd(), 0);
    EXPECT_EQ(par.SpellMarkCount(), 0u);
    EXPECT_EQ(par.CheckerArray(0), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(par.CheckerArray(1), (std::vector<int32_t>{0, 0}));
}

TEST_F(TParSpellTest, MarksAreUniqueByRangeAndFlagTheirKind)
{
    TPar &par = Par("two words");
    par.AddSpellMark(0, 3, kSpellMarkKind800000);
    // The range 0-3 is taken, so this kind is not recorded and its flag stays out of the count.
    par.AddSpellMark(0, 3, 1);
    EXPECT_EQ(par.SpellMarkCount(), 1u | kSpellMarkOfKind800000);
    par.AddSpellMark(4, 9, 1);
    EXPECT_EQ(par.SpellMarkCount(), 2u | kSpellMarkOfKind800000 | kSpellMarkOfOtherKind);
    ASSERT_EQ(par.SpellMarks().size(), 2u);
    EXPECT_EQ(par.SpellMarks()[1].Kind, 1);
}

TEST_F(TParSpellTest, CustomNoteMarkTextReachesEveryMarkField)
{
    owner.fields = {{2, {fkNote, 0}}, {6, {fkNoteMark, 0}}, {10, {fkNoteMark, 0}}};
    TPar &par = Par("{28=2}{28=6}*{29=6} x{28=10}*{29=10}{23=2}{29=2}");
    EXPECT_FALSE(par.SyncMarkTexts());
    EXPECT_TRUE(owner.markTexts.empty());

    owner.customMark = u"\u2020";
    EXPECT_TRUE(par.SyncMarkTexts());
    EXPECT_EQ(owner.markTexts[6], u"\u2020");
    EXPECT_EQ(owner.markTexts[10], u"\u2020");
    // The fields already show the mark, so nothing changes and the result is false.
    EXPECT_FALSE(par.SyncMarkTexts());
}

TEST_F(TParSpellTest, NoteReferencesTakeNumbersFromTheirCounter)
{
    owner.fields = {{3, {fkNoteReference, 0}},
                    {11, {fkNoteReference, 0}},
                    {12, {fkNoteReference, 0}},
                    {13, {fkNoteReference, 0}}};
    owner.noteReferences = {
        {3, {false, true}}, {11, {true, true}}, {12, {false, false}}, {13, {false, true}}};
    TPar &par = Par("a{2=1}{28=3}{23=16}{29=3}b{28=11}{23=16}{29=11}c{28=12}x{29=12}"
                    "d{28=13}{23=16}{29=13}");
    layout.MakeLines(par, {1, 20});
    // The second line starts at the reference's mark, behind its begin code.
    par.Lines()[1]->Span.StartByte = par.ByteOffsetOfChar(1);

    // Field 3 takes 5, field 11 takes 1 from the other counter, field 12 shows 5 again without
    // using up a number, and field 13 takes 6.
    EXPECT_TRUE(par.NumberNoteReferences(1, 5, 1));
    EXPECT_EQ(owner.shownNumbers,
              (std::map<ObjectHandle, int32_t>{{3, 5}, {11, 1}, {12, 5}, {13, 6}}));
    EXPECT_FALSE(par.NumberNoteReferences(1, 5, 1));
    EXPECT_TRUE(par.NumberNoteReferences(1, 7, 1));
    EXPECT_FALSE(par.NumberNoteReferences(9, 7, 1));
}

} // namespace
