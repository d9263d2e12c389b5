// The Index page on a real document: entries on one line each, typing to search them, the
// Delete key and a double click running the page's commands, and the entry under the
// pointer highlighted in the document, the one at the caret too.
#include "document/view/DocumentViewMarks.h"
#include "editing/fields/BookmarkOperations.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/IndexRefresher.h"
#include "sideboard/board/TIndexPanel.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

// The ids the page must hand to ExecuteCommand, written out here so that a changed id in the page
// shows up as a failure.
constexpr int32_t kDeleteIndexEntry = 5310;
constexpr int32_t kGoToIndexEntry = 5320;

class IndexPanelTest : public TextOpsTest
{
protected:
    IndexPanelTest()
    {
        RegisterBookmarkOperations();
        // Previews start switched off, so that only the test that turns them on can highlight
        // through them. The options are shared by the program, so the destructor clears the flag
        // again.
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        page.resize(200, 300);
        Pars({"alpha beta gamma delta{23=2}"});
        const char16_t *codes[] = {u"XE \"alpha\"", u"XE \"beta\" \\b", u"XE \"bear:brown\"",
                                   u"XE \"delta\""};
        // The offsets just behind the four words: alpha ends at 5, beta at 10, gamma at 16 and
        // delta at 22. The loop runs from the last to the first, because a field inserted at 5
        // would shift the later offsets.
        const int32_t at[] = {5, 10, 16, 22};
        for (int i = 3; i >= 0; --i) {
            Select(0, at[i], 0, at[i]);
            WideString code = codes[i];
            Perform(*doc, TMarkIndexEntryRequest{code});
        }
        Select(0, 0, 0, 0);
        page.SetDocument(*doc);
        RefreshIndexPage(*doc, page);
    }
    ~IndexPanelTest() override { GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews; }

    // Members are initialised in the order they are declared, so this has to stay above page: a
    // widget cannot be created before the application object exists.
    bool guiApp = (EnsureGuiApp(), true);
    TIndexPanel page;
};

TEST_F(IndexPanelTest, EntriesShowOnOneLineAndTypingFindsThem)
{
    ASSERT_EQ(page.count(), 4);
    EXPECT_EQ(page.item(1)->text(), "beta (bold)") << "the description's line break as a blank";
    EXPECT_EQ(page.Texts()[2], u"bear:brown");
    page.show();
    page.setFocus();
    // The rows follow the document and not the alphabet, so "be" stops at beta in row 1 before it
    // gets to bear:brown in row 2.
    QTest::keyClicks(&page, "be");
    EXPECT_EQ(page.currentRow(), 1);
    QTest::keyClicks(&page, "a");
    EXPECT_EQ(page.currentRow(), 2) << "beta no longer matches \"bea\"";
    QTest::keyClicks(&page, "d");
    EXPECT_EQ(page.currentRow(), 3) << "no entry starts with \"bead\": the search restarts";
    EXPECT_EQ(page.Search().Text(), u"d");
    // Moving with an arrow key ends the typed search, so its text is emptied.
    QTest::keyClick(&page, Qt::Key_Up);
    EXPECT_TRUE(page.Search().Text().empty());
}

// The typed prefix is drawn inverted at the start of the entry it found.
TEST_F(IndexPanelTest, TheTypedPrefixIsDrawnInverted)
{
    page.show();
    page.setFocus();
    const QRect row = page.visualItemRect(page.item(1));
    const QColor light = page.palette().color(QPalette::HighlightedText);
    // Counts the pixels in the colour of highlighted text, in the left half of the row, where the
    // prefix stands.
    auto lightPixels = [&] {
        const QImage image = page.viewport()->grab(row).toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x)
                n += image.pixelColor(x, y) == light;
        return n;
    };
    // The row is made current before the first count, so the light text of a selected row is
    // already in plain and the growth comes from the prefix. It must exceed four full columns of
    // pixels: 64 for a row 16 pixels high.
    page.setCurrentRow(1);
    const int plain = lightPixels();
    QTest::keyClicks(&page, "be");
    ASSERT_EQ(page.currentRow(), 1);
    EXPECT_GT(lightPixels(), plain + row.height() * 4) << "a filled block behind \"be\"";
}

TEST_F(IndexPanelTest, AnEntryWiderThanTheListShowsItsWholeTextInAHint)
{
    // Wide enough for "alpha" with the frame on both sides and 12 pixels to spare, but too narrow
    // for "bear:brown".
    page.resize(page.fontMetrics().horizontalAdvance("alpha") + 2 * page.frameWidth() + 12, 300);
    page.show();
    const int32_t rowHeight = page.ItemHeight();
    page.HintAt(rowHeight / 2); // alpha fits
    // The hint window may not exist until a hint is first needed, so both a null and a hidden one
    // count as no hint.
    EXPECT_TRUE(!page.HintWindow() || page.HintWindow()->isHidden());
    page.HintAt(2 * rowHeight + rowHeight / 2); // bear:brown does not
    ASSERT_NE(page.HintWindow(), nullptr);
    EXPECT_TRUE(page.HintWindow()->isVisible());
    EXPECT_EQ(page.HintWindow()->text(), "bear:brown");
    EXPECT_EQ(page.HintWindow()->geometry().top(),
              page.viewport()->mapToGlobal(page.visualItemRect(page.item(2)).topLeft()).y())
        << "laid over the entry";
    page.HintAt(rowHeight * 10); // below the entries
    EXPECT_TRUE(page.HintWindow()->isHidden());
}

TEST_F(IndexPanelTest, KeysAndDoubleClicksRunThePageCommands)
{
    page.show();
    page.setFocus();
    std::vector<int32_t> run;
    page.ExecuteCommand = [&](int32_t id) { run.push_back(id); };
    page.setCurrentRow(1);
    QTest::keyClick(&page, Qt::Key_Delete);
    // Emits the list's signal directly instead of imitating the mouse, so this covers the handler
    // and not the click itself.
    page.itemDoubleClicked(page.item(1));
    EXPECT_EQ(run, (std::vector<int32_t>{kDeleteIndexEntry, kGoToIndexEntry}));
    EXPECT_EQ(page.HighlightedField(), page.Lines()[1].object);

    // Row 1 is still selected from before and is taken out last. The fields come back in row
    // order, without the row that was made current.
    page.item(0)->setSelected(true);
    page.item(2)->setSelected(true);
    page.item(1)->setSelected(false);
    EXPECT_EQ(page.SelectedFields(),
              (std::vector<ObjectHandle>{page.Lines()[0].object, page.Lines()[2].object}));
}

TEST_F(IndexPanelTest, TheEntryUnderThePointerIsHighlighted)
{
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    GetOptionsHolder().View.Flags |= kViewFlagHoverPreviews;
    const int32_t rowHeight = page.ItemHeight();
    page.HoverAt(1); // alpha
    EXPECT_NE(ViewMarksOf(*doc).Highlight.State, 0);
    page.HoverAt(rowHeight * 10); // below the last entry
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);
    Select(0, 5, 0, 5); // the caret at alpha's entry: shown all the same
    // Highlights once more before the pointer leaves; otherwise the state would already be 0 and
    // PointerLeft would have nothing to clear.
    page.HoverAt(1);
    EXPECT_NE(ViewMarksOf(*doc).Highlight.State, 0);
    page.PointerLeft();
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);
}

} // namespace
