/*
 * Checks typing where the surroundings change the result: headings, list items, table cells, row
 * ends and selections of several ranges. Each test builds its paragraphs in notation, places the
 * caret or selection, performs one operation and reads back text or attributes. Several then undo,
 * which must bring back attributes such as style and list as well as the text.
 */
#include "TextOpsFixture.h"

#include "document/TAutoList.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "editing/text/Typing.h"
#include "tests/document/StyleListBuilder.h"

namespace {

class TypingTest : public TextOpsTest
{
protected:
    // A heading style whose next style is the first style, Normal.
    int16_t AddHeadingStyle()
    {
        // The heading refers to row 0, so an empty style list gets Normal first; the heading is
        // then row 1, the index returned.
        TStyleList &styles = doc->Styles();
        if (styles.Count() == 0)
            AddStyleRow(styles, {"Normal"});
        AddStyleRow(styles, {"heading 1", 0, 0});
        return static_cast<int16_t>(styles.Count() - 1);
    }
};

TEST_F(TypingTest, EnterAtTheEndOfAHeadingGivesAParagraphOfTheNextStyle)
{
    int16_t heading = AddHeadingStyle();
    Par("Title{23=2}").Attrs().Style = heading;
    Caret(0, 5);
    Type(u"\r");
    ASSERT_EQ(doc->ParagraphCount(), 2);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, heading);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, 0);
    Undo();
    ASSERT_EQ(doc->ParagraphCount(), 1);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, heading);

    // With the caret inside the text, Enter splits the paragraph and both halves keep the heading
    // style; the next style applies only at the end.
    Caret(0, 2);
    Type(u"\r");
    EXPECT_EQ(Plain(), (std::vector<std::string>{"Ti", "tle"}));
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, heading);
}

TEST_F(TypingTest, EnterInAnEmptyListItemEndsTheList)
{
    auto list = NewAutoList();
    // The zero character is added by count, since a literal beginning with it would convert to an
    // empty string.
    list->Levels[0].LevelText = std::u16string(1, u'\0') + u".";
    const ObjectHandle handle = doc->AddList(std::move(list));
    for (const char *text : {"one{23=2}", "{23=2}"}) {
        TPar &item = Par(text);
        item.Attrs().List = handle;
        item.Attrs().LeftIndent = 720;
    }
    // Enter after a filled item makes another item.
    Caret(0, 3);
    Type(u"\r");
    ASSERT_EQ(doc->ParagraphCount(), 3);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, handle);
    Undo();
    // Enter in the empty item: neither it nor the new paragraph stays in the list.
    Caret(1, 0);
    Type(u"\r");
    // Enter still adds a paragraph here, so the count goes from two to three while the list is
    // left.
    ASSERT_EQ(doc->ParagraphCount(), 3);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().List, handle);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, kNoHandle);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().List, kNoHandle);
    Undo();
    EXPECT_EQ(doc->ParagraphCount(), 2);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, handle);
}

TEST_F(TypingTest, TypingIntoASelectedCellKeepsTheCell)
{
    for (const char *cell : {"ab{25=0}", "cd{25=0}", "{26=0}"})
        Par(cell).Attrs().InTable = 1;
    Par("end{23=2}");
    // "ab" and its cell mark have length 3, so the selection takes in the mark, which must survive
    // the replacement.
    Select(0, 0, 0, 3);
    Type(u"X");
    // Only the last six characters are compared, so formatting codes in front of the mark would
    // not matter.
    EXPECT_EQ(Texts()[0].substr(Texts()[0].size() - 6), "{25=0}");
    EXPECT_EQ(Plain()[0], "X");
    EXPECT_EQ(doc->ParagraphCount(), 4);
}

TEST_F(TypingTest, TextTypedAtARowEndGoesToTheParagraphAfterTheTable)
{
    for (const char *cell : {"ab{25=0}", "{26=0}"})
        Par(cell).Attrs().InTable = 1;
    Par("end{23=2}");
    Caret(1, 0);
    Type(u"X");
    EXPECT_EQ(Texts()[1], "{26=0}") << "the row end keeps only its mark";
    EXPECT_EQ(Plain()[2], "Xend");
}

TEST_F(TypingTest, AMultiRangeSelectionTakesTheTextAtItsActiveRangeOnly)
{
    Par("one two three{23=2}");
    // The ranges cover "one" and "three". The one inserted second is active: X goes to its end,
    // and neither range is deleted.
    doc->Selection().SetRange(0, 0, 0, 3);
    doc->Selection().InsertRange(1, {{0, 8}, {0, 13}});
    followUps.UpdateSelectionState(*doc);
    Type(u"X");
    EXPECT_EQ(Plain()[0], "one two threeX");
}

TEST_F(TypingTest, ClearingBeforeTypingMarksEveryRangeAndUndoesInOneStep)
{
    Par("one two three{23=2}");
    const std::vector<std::string> before = Texts();
    doc->Selection().SetRange(0, 0, 0, 3);
    doc->Selection().InsertRange(1, {{0, 8}, {0, 13}});
    Perform(*doc, TClearSelectionBeforeTypingRequest{});
    EXPECT_EQ(Plain()[0], " two ");
    UpdateFieldPositions(*doc);
    std::vector<WideString> markers;
    for (ObjectHandle field : doc->FieldRegistry().Fields())
        markers.push_back(doc->Field(field)->CodeText);
    // Each literal is split after the code 1, because the digit behind it would otherwise be read
    // as part of the hex escape.
    EXPECT_EQ(markers, (std::vector<WideString>{u"\x01"
                                                u"0",
                                                u"\x01"
                                                u"1"}));
    // Each marker is an empty field where its range was: its begin code comes first.
    EXPECT_EQ(Texts()[0], "{28=2}{29=2} two {28=1}{29=1}{23=2}");
    // Two ranges were replaced by one operation, so a single undo must restore both texts and
    // remove both fields.
    Undo();
    EXPECT_EQ(Texts(), before);
}

} // namespace
