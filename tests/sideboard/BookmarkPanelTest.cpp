// The Bookmarks page on a real document: deleting a selection of bookmarks as one undo
// step with the next one highlighted, renaming onto another bookmark's name, typing to
// search, and no hover highlight for the bookmark at the caret.
#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/fields/BookmarkOperations.h"
#include "forms/TDlgButtons.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BookmarkPanelActions.h"
#include "sideboard/board/BookmarksRefresher.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/TBookmarkForm.h"
#include "sideboard/board/TBookmarkPanel.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a two-paragraph document whose first paragraph carries five bookmarks in text order, and
// a list page filled from it. The tests change the document through the bookmark operations, or
// drive the page with keys and pointer positions, and call RefreshBookmarksPage after a document
// change before they read the page again. The hover flag and the sort order live outside the
// fixture, so both are reset before and after each test to keep one test from changing the rows or
// highlights of the next.
class BookmarkPanelTest : public TextOpsTest
{
protected:
    BookmarkPanelTest()
    {
        RegisterBookmarkOperations();
        SetBookmarksSortedByName(false);
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        page.resize(200, 300);
        Pars({"alpha beta gamma delta epsilon{23=2}", "second{23=2}"});
        const char16_t *names[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon"};
        const int32_t starts[] = {0, 6, 11, 17, 23};
        for (int i = 0; i < 5; ++i) {
            // The starts are the word offsets in the paragraph, and each selection covers four
            // characters: beta runs from 6 to 10, alpha from 0 to 4.
            Select(0, starts[i], 0, starts[i] + 4);
            WideString name = names[i];
            Perform(*doc, TInsertBookmarkRequest{name});
        }
        // The caret leaves the first paragraph, so no bookmark is at the caret when a test begins;
        // the hover test relies on this for its first half.
        Select(1, 0, 1, 0);
        page.SetDocument(*doc);
        RefreshBookmarksPage(*doc, page);
    }
    ~BookmarkPanelTest() override
    {
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        SetBookmarksSortedByName(false);
    }
    std::vector<WideString> Names() { return page.Names(); }

    // Members are initialised in declaration order, so the comma expression sets up the
    // application before the widget below is constructed. Qt needs that order.
    bool guiApp = (EnsureGuiApp(), true);
    TBookmarkPanel page;
};

TEST_F(BookmarkPanelTest, DeletingThreeOfFiveIsOneUndoStep)
{
    ASSERT_EQ(Names().size(), 5u);
    std::vector<bool> selected{false, true, true, true, false};
    for (int i = 0; i < 5; ++i)
        page.item(i)->setSelected(selected[size_t(i)]);
    // With rows 1 to 3 selected the result is row 4, epsilon. Its handle is taken now because the
    // row number is of no use after the deletion, when epsilon stands in row 1.
    const int32_t kept = ItemKeptAfterDeletion(selected, 1);
    const ObjectHandle keptField = page.Lines()[size_t(kept)].object;
    std::vector<WideString> doomed;
    for (int i = 0; i < 5; ++i)
        if (selected[size_t(i)])
            doomed.push_back(Names()[size_t(i)]);
    DeleteBookmarksNamed(*doc, doomed);
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(Names(), (std::vector<WideString>{u"alpha", u"epsilon"}));
    EXPECT_EQ(page.Lines()[1].object, keptField);
    // A single Undo has to bring back all three bookmarks; one step for each bookmark would leave
    // the count at three.
    Undo();
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(BookmarkPanelTest, RenamingOntoAnotherNameReplacesThatBookmark)
{
    // The handle identifies the field across both renames, whatever name it bears or row it stands
    // in.
    const ObjectHandle beta = page.Lines()[1].object;
    RenameBookmarkField(*doc, beta, u"gamma");
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(Names(), (std::vector<WideString>{u"alpha", u"gamma", u"delta", u"epsilon"}));
    // The new name differs from the field's own name in case alone, so it replaces no other
    // bookmark and the row simply shows the new spelling.
    RenameBookmarkField(*doc, beta, u"Gamma");
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(Names()[1], u"Gamma");
}

TEST_F(BookmarkPanelTest, TypingSearchesAndRestartsWithALetterNoNameContinues)
{
    page.show();
    page.setFocus();
    QTest::keyClicks(&page, "ga");
    EXPECT_EQ(page.currentRow(), 2);
    // No name begins with "gad", so the search drops the old text and starts again with "d", which
    // finds delta in row 3.
    QTest::keyClicks(&page, "d");
    EXPECT_EQ(page.currentRow(), 3);
    EXPECT_EQ(page.Search().Text(), u"d");
    QTest::keyClick(&page, Qt::Key_Home);
    EXPECT_TRUE(page.Search().Text().empty());

    // The refresher keeps the bookmark the user highlighted, and Delete runs 4533.
    page.setCurrentRow(2);
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(page.currentRow(), 2);
    std::vector<int32_t> run;
    // Collects the command ids instead of running them, so the key press leaves the document
    // unchanged.
    page.ExecuteCommand = [&](int32_t id) { run.push_back(id); };
    QTest::keyClick(&page, Qt::Key_Delete);
    EXPECT_EQ(run, (std::vector<int32_t>{4533}));
    EXPECT_TRUE(page.DeleteByKey);
}

TEST_F(BookmarkPanelTest, TheBookmarkAtTheCaretShowsNoHighlight)
{
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    GetOptionsHolder().View.Flags |= kViewFlagHoverPreviews;
    // Row 0 covers the first rowHeight pixels, so a position one pixel past them falls in row 1.
    const int32_t rowHeight = page.ItemHeight();
    page.HoverAt(rowHeight + 1); // beta
    EXPECT_NE(ViewMarksOf(*doc).Highlight.State, 0);
    page.PointerLeft();
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);

    Select(0, 6, 0, 6); // the caret at beta's start
    page.HoverAt(rowHeight + 1);
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.State, 0);
}

TEST_F(BookmarkPanelTest, TheChooserListsTheBookmarksAndAcceptsOnlyOneOfThem)
{
    TBookmarkForm form(*doc);
    EXPECT_EQ(form.NameLstBx->count(), 5);
    EXPECT_TRUE(form.DlgButtons()->Button(dbOK)->isEnabled());
    // Typing in the edit moves the list's highlight, and the capitals show that the match ignores
    // case: "DE" finds delta.
    QTest::keyClicks(form.NameEdt, "DE");
    EXPECT_EQ(form.NameLstBx->currentRow(), 3);
    const std::vector<WideString> names{u"alpha", u"delta"};
    EXPECT_EQ(CheckChosenBookmark(u"delta", names), u"");
    EXPECT_EQ(CheckChosenBookmark(u"", names), u"This value cannot be blank.");
    EXPECT_EQ(CheckChosenBookmark(u"omega", names),
              u"The \"omega\" bookmark could not be found in this document.");

    doc = NewDocumentWithWindow();
    TBookmarkForm empty(*doc);
    EXPECT_EQ(empty.NameLstBx->count(), 0);
    EXPECT_FALSE(empty.DlgButtons()->Button(dbOK)->isEnabled());
}

} // namespace
