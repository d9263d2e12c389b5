// The Headings and Selection pages on documents of a running session, whose carets are
// laid out: a click on a heading and a double click on a locked fragment move the caret.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "embedded/CommandIds.h"
#include "sideboard/board/TSelPanel.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/HeadingsPage.h"
#include "sideboard/docmap/TDocMap.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class SidePagesTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &rtf) { return OpenRtf(dialogs_, "pages.rtf", rtf); }

private:
    ScriptedFileDialogs dialogs_;
};

TEST_F(SidePagesTest, AClickOnAHeadingPutsTheCaretAtItsStart)
{
    // Three paragraphs, of which the first and the last are headings. Row 1 of the map therefore
    // stands for paragraph 2, and a mix-up of row and paragraph numbers would show.
    TDoc &doc = Open("\\outlinelevel0 Intro\\par\\pard body text\\par\\outlinelevel1 Details");
    // Puts the caret inside the body text, away from the heading, so that the move can be seen.
    doc.Caret = {1, 4};
    TDocMap map;
    map.resize(300, 400);
    map.show();
    RefreshHeadingsPage(map, doc);
    ASSERT_EQ(map.Model().Rows.size(), 2u);
    DocMapModel &model = map.Model();
    // A point just inside the heading's text at half the row's height, worked out from the model's
    // own layout so that it does not depend on font sizes.
    const QPoint details(model.TextLeft(1) + 3, model.RowTop(1) + model.Metrics.RowHeight / 2);
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, details);
    EXPECT_EQ(doc.Caret.Par, 2);
    EXPECT_EQ(doc.Caret.Offset, 0);
    EXPECT_EQ(model.Items->CurrentItem, 1);
    // The map lets go of the items before they are forgotten for the document, as the map itself
    // lives on until the end of the test.
    map.LetGoOfItems();
    ForgetDocMapItems(doc);
}

TEST_F(SidePagesTest, AVerticalDragMovesASectionAndASidewaysDragChangesALevel)
{
    TDoc &doc = Open("\\outlinelevel0 One\\par\\pard one text\\par\\outlinelevel0 Two\\par"
                     "\\pard two text\\par\\outlinelevel0 Three");
    TDocMap map;
    map.resize(300, 400);
    map.show();
    RefreshHeadingsPage(map, doc);
    DocMapModel &model = map.Model();
    // Asks the model for the position at each call, so it stays right after the map has been
    // refreshed.
    auto rowPoint = [&](int32_t row) {
        return QPoint(model.TextLeft(0) + 3, model.RowTop(row) + model.Metrics.RowHeight / 2);
    };
    auto texts = [&] { return MainParagraphTexts(doc); };
    const std::vector<std::string> before = texts();

    // "One" dropped on the row of "Three": its section goes before that heading.
    QTest::mousePress(&map, Qt::LeftButton, Qt::NoModifier, rowPoint(0));
    QTest::mouseMove(&map, rowPoint(2));
    QTest::mouseRelease(&map, Qt::LeftButton, Qt::NoModifier, rowPoint(2));
    // The section moves as a whole: "One" takes "one text" along and both land in front of
    // "Three".
    EXPECT_EQ(texts(), (std::vector<std::string>{"Two", "two text", "One", "one text", "Three"}));
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(texts(), before) << "one undo";

    // "Two" dragged one indent step to the right becomes a heading of the second level.
    RefreshHeadingsPage(map, doc);
    // After the undo, row 1 is "Two" again, which is paragraph 2. The point is kept because the
    // drag below is measured from it.
    const QPoint two = rowPoint(1);
    QTest::mousePress(&map, Qt::LeftButton, Qt::NoModifier, two);
    QTest::mouseMove(&map, two + QPoint(model.Metrics.Step, 0));
    QTest::mouseRelease(&map, Qt::LeftButton, Qt::NoModifier, two + QPoint(model.Metrics.Step, 0));
    // Outline levels count from 0, so 1 is the second level. The drag must leave the heading above
    // at 0.
    EXPECT_EQ(doc.ParagraphAt(2)->Attrs().OutlineLevel, 1);
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().OutlineLevel, 0);
    map.LetGoOfItems();
    ForgetDocMapItems(doc);
}

TEST_F(SidePagesTest, ADoubleClickOnALockedFragmentLeavesHeaderEditingFirst)
{
    TDoc &doc = Open("first line\\par second line");
    doc.Selection().SetRange(1, 2, 1, 6);
    doc.Caret = {1, 6};
    ExecuteCommand(kCmdLockSelection);
    // Moves the caret away from the fragment, so that finding it there later is the work of
    // GoToRow.
    doc.Caret = {0, 0};
    TSelPanel page;
    RefreshSelectionPage(page, doc);
    ASSERT_EQ(page.RowTexts().size(), 1u);
    // Header editing starts after the page has been filled. The row still refers to the main text,
    // so going to it has to end header editing first.
    ExecuteCommand(kCmdHeaderFooter);
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    page.GoToRow(0);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(doc.Caret.Par, 1);
    // The caret goes to the start of the locked range 2 to 6, not to its end.
    EXPECT_EQ(doc.Caret.Offset, 2);
}

} // namespace
