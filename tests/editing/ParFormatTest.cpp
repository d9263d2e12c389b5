/*
 * Checks how paragraph formatting requests turn the values given into the values stored, for
 * indents, spacing, list levels and a reset to the style. Paragraphs get their starting attributes
 * by direct assignment, a request is performed over a range inside them, and the attributes are
 * read back. Many rows run in one document, adding a new paragraph per row, so earlier rows do not
 * affect the one being checked. History is compared where a step may turn out to change nothing.
 */
#include "FormatTestFixture.h"

#include "document/OperationRequests.h"
#include "document/TAutoList.h"
#include "editing/paragraphs/ParFormatOperations.h"

namespace {

using ParFormatTest = FormatTestFixture;

TEST_F(ParFormatTest, IndentsGivenAloneKeepTheOtherEdgeOfTheText)
{
    struct Case
    {
        int16_t first, left;           // the paragraph's
        int32_t givenFirst, givenLeft; // kUnsetParAttr: not given
        int16_t expectedFirst, expectedLeft;
    };
    // The edge that is kept is left + min(first, 0). In the third row that is 1080 - 360 = 720
    // before and 720 + 0 after, while the first line moves in to 1080. In the fourth, an edge of
    // 1440 with a hanging indent of -360 needs a left indent of 1800, since 1800 - 360 = 1440.
    const Case cases[] = {
        // The first line still starts at 720, the following lines at 1080.
        {0, 720, -360, kUnsetParAttr, -360, 1080},
        {-360, 1080, 0, kUnsetParAttr, 0, 720},
        {-360, 1080, 360, kUnsetParAttr, 360, 720},
        // A left indent given alone is the text's leftmost edge.
        {-360, 1080, kUnsetParAttr, 1440, -360, 1800},
        {240, 0, kUnsetParAttr, 1440, 240, 1440},
        {0, 720, -360, 720, -360, 720}, // both given: both taken
    };
    for (const Case &c : cases) {
        int32_t par = Par("text");
        doc->ParagraphAt(par)->Attrs().FirstIndent = c.first;
        doc->ParagraphAt(par)->Attrs().LeftIndent = c.left;
        TParAttrs format = AllUnsetParAttrs();
        // A row's kUnsetParAttr is passed on as the value, so the field still counts as not given
        // and the operation works it out from the other one.
        SetParAttr(format, pfFirstIndent, c.givenFirst);
        SetParAttr(format, pfLeftIndent, c.givenLeft);
        TTextRange range = Range(par, 0, par, 2);
        Perform(*doc, TFormatParagraphsRequest{.Range = &range, .Attrs = format});
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().FirstIndent, c.expectedFirst) << par;
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().LeftIndent, c.expectedLeft) << par;
    }
}

TEST_F(ParFormatTest, RelativeStepsStayInsideThePage)
{
    // Letter with one-inch margins: text width 9360, page height 15840.
    struct Case
    {
        const char *name;
        uint8_t kind;
        int32_t amount;
        int16_t first, left, before, after;
        int32_t field;
        int32_t expected;
    };
    // Limits are taken from the resulting position, not from the step. With a hanging indent of
    // -360 the left indent stops at 360, where the first line reaches 0. When the first line
    // stays, 720 + 360 = 1080 on the left is balanced by a first indent of -360, which still
    // starts it at 720. Space before stops at 15840 * 0.4 = 6336. The spacing rows pass an amount
    // of 0, so the size of their step comes from the operation.
    const Case cases[] = {
        {"increase at the right edge", prMoveIndent, 360, 0, 9360, 0, 0, pfLeftIndent, 9360},
        {"decrease below 0", prMoveIndent, -720, 0, 360, 0, 0, pfLeftIndent, 0},
        {"hanging indent keeps its room", prMoveIndent, -720, -360, 720, 0, 0, pfLeftIndent, 360},
        {"first line stays", prMoveIndentKeepFirstLine, 360, 0, 720, 0, 0, pfFirstIndent, -360},
        {"more after on automatic", prMoreSpaceAfter, 0, 0, 0, 0, kAutoSpacing, pfSpaceAfter, 340},
        {"less before on automatic", prLessSpaceBefore, 0, 0, 0, kAutoSpacing, 0, pfSpaceBefore, 0},
        {"less before stops at 0", prLessSpaceBefore, 0, 0, 0, 30, 0, pfSpaceBefore, 0},
        {"more before stops at 40 %", prMoreSpaceBefore, 0, 0, 0, 6300, 0, pfSpaceBefore, 6336},
    };
    for (const Case &c : cases) {
        int32_t par = Par("text");
        TParAttrs &attrs = doc->ParagraphAt(par)->Attrs();
        attrs.FirstIndent = c.first;
        attrs.LeftIndent = c.left;
        attrs.SpaceBefore = c.before;
        attrs.SpaceAfter = c.after;
        TTextRange range = Range(par, 0, par, 2);
        Perform(*doc, TFormatParagraphRelativeRequest{
                          .Range = &range, .Kind = c.kind, .Amount = c.amount});
        EXPECT_EQ(GetParAttr(doc->ParagraphAt(par)->Attrs(), c.field), c.expected) << c.name;
    }
}

TEST_F(ParFormatTest, ListLevelStepsStopAtTheOuterLevels)
{
    ObjectHandle list = doc->AddList(NewAutoList());
    // Level 2 alone gets a recognisable indent, to show that a paragraph takes over the indents of
    // the level it arrives at.
    doc->List(list)->Levels[2].ParFormat.LeftIndent = 1440;
    struct Case
    {
        uint8_t kind;
        int8_t level;
        int8_t expected;
        bool recorded;
    };
    // Levels run from 0 to 8. "Down" raises the number and "up" lowers it, and a step past either
    // end changes nothing and leaves no history entry.
    const Case cases[] = {
        {prListLevelDown, 8, 8, false},
        {prListLevelUp, 0, 0, false},
        {prListLevelUp, 3, 2, true},
        {prListLevelDown, 3, 4, true},
    };
    for (const Case &c : cases) {
        int32_t par = Par("item");
        doc->ParagraphAt(par)->Attrs().List = static_cast<int32_t>(list);
        doc->ParagraphAt(par)->Attrs().ListLevel = c.level;
        int32_t entries = HistoryCount();
        TTextRange range = Range(par, 0, par, 2);
        Perform(*doc, TFormatParagraphRelativeRequest{.Range = &range, .Kind = c.kind});
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().ListLevel, c.expected);
        EXPECT_EQ(HistoryCount(), entries + (c.recorded ? 1 : 0));
        // True for the third row, which goes from level 3 to level 2.
        if (c.expected == 2 && c.recorded) {
            EXPECT_EQ(doc->ParagraphAt(par)->Attrs().LeftIndent, 1440) << "the level's indents";
        }
    }
    // The last row changes a level, so the newest entry belongs to a list step.
    EXPECT_EQ(doc->History().At(HistoryCount() - 1)->Name, onLists);
}

TEST_F(ParFormatTest, ResettingParagraphFormatsGivesEachParagraphItsOwnStylesFormat)
{
    int32_t heading = Par("Title");
    int32_t first = Par("one");
    int32_t second = Par("two");
    // Style 1 has a space before of 240, while the style the other two paragraphs keep has 0. The
    // direct value 99 matches neither, so a paragraph that was skipped or given its neighbour's
    // style would show.
    doc->ParagraphAt(heading)->Attrs().Style = 1;
    for (int32_t par : {heading, first, second}) {
        doc->ParagraphAt(par)->Attrs().Alignment = 2;
        doc->ParagraphAt(par)->Attrs().SpaceBefore = 99;
    }
    // The range starts and ends inside paragraphs, yet the outer two must be reset as a whole.
    TTextRange range = Range(heading, 1, second, 2);
    Perform(*doc, TResetToStyleFormatRequest{.Range = &range, .Characters = 0});
    EXPECT_EQ(doc->ParagraphAt(heading)->Attrs().SpaceBefore, 240);
    for (int32_t par : {first, second})
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().SpaceBefore, 0);
    for (int32_t par : {heading, first, second})
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Alignment, 0);
    EXPECT_EQ(doc->History().At(HistoryCount() - 1)->Name, onFormatParagraph);
}

} // namespace
