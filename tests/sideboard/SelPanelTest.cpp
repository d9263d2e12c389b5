// The Selection page: one row per fragment (the locked fragments before the selection),
// the empty state and the preview of the row under the pointer. The double click that
// goes to a fragment moves a laid-out caret: tests/app/SidePagesTest.cpp.
#include "document/view/DocumentViewMarks.h"
#include "editing/SelectionLock.h"
#include "editing/TemporaryHighlight.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/TSelPanel.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The tests set up a selection in a document, call RefreshSelectionPage and read the page back
// through its caption, rows and list items. Hover tests send the page a y position and look at the
// document's highlight marks. The preview switch lives in global options, so the fixture clears it
// before and after each test.
class SelPanelTest : public TextOpsTest
{
protected:
    SelPanelTest()
    {
        RegisterSelectionLockOperations();
        GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews;
        page.resize(300, 400);
    }
    ~SelPanelTest() override { GetOptionsHolder().View.Flags &= ~kViewFlagHoverPreviews; }

    // Needs at least one range, because the caret goes to the end of the last one.
    void SelectRanges(const std::vector<TTextRange> &ranges)
    {
        TCompoundFragment &selection = doc->Selection();
        selection.SetCount(int32_t(ranges.size()));
        for (size_t i = 0; i < ranges.size(); ++i)
            *selection.GetRange(int32_t(i)) = ranges[i];
        doc->Caret = ranges.back().End;
    }
    // Narrows character by character, which is exact only for ASCII texts such as those used here.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const WideString &text : page.RowTexts())
            rows.emplace_back(text.begin(), text.end());
        return rows;
    }
    std::string Caption() { return page.Caption().text().toStdString(); }
    // One pixel inside the top of the row, taking all rows as equally high.
    int32_t RowY(int32_t row) { return row * page.List().ItemHeight() + 1; }
    uint8_t PreviewState() const { return ViewMarksOf(*doc).Highlight.State; }

    // Members are built in declaration order and a Qt widget needs the application to exist first;
    // the comma expression only gives the call a member to initialise.
    bool guiApp = (EnsureGuiApp(), true); // before the page
    TSelPanel page;
};

TEST_F(SelPanelTest, RowsShowTheStartOfEachFragmentsFirstParagraph)
{
    const std::string longText(150, 'x');
    struct Case
    {
        const char *name;
        std::vector<TTextRange> selection; // none: a caret
        bool lock;                         // the selection is locked, then the caret set
        std::string caption;
        std::vector<std::string> rows;
    };
    // A row stops at the end of the fragment's first paragraph: from offset 2 of "first line" into
    // the next paragraph leaves "rst line". It is also cut at 100 characters, so the 150 of the
    // long case show 100.
    const Case cases[] = {
        {"caret only", {}, false, "<No selected fragments>", {}},
        {"over two paragraphs", {{{0, 2}, {1, 3}}}, false, "Selected fragments (1):", {"rst line"}},
        {"long", {{{2, 0}, {2, 150}}}, false, "Selected fragments (1):", {std::string(100, 'x')}},
        {"two ranges",
         {{{0, 0}, {0, 5}}, {{1, 0}, {1, 6}}},
         false,
         "Selected fragments (2):",
         {"first", "second"}},
        {"locked", {{{1, 0}, {1, 6}}}, true, "Locked fragments (1):", {"second"}},
    };
    for (const Case &c : cases) {
        // A new document for each case keeps the selection and lock of the previous one out; the
        // page itself is reused.
        doc = NewDocumentWithWindow();
        Pars({"first line{23=2}", "second line{23=2}", longText + "{23=2}"});
        if (!c.selection.empty())
            SelectRanges(c.selection);
        if (c.lock) {
            ASSERT_TRUE(Perform(*doc, TLockSelectionRequest{}));
            // Selects "first" while "second" is locked, so the expected row can only come from the
            // lock.
            Select(0, 0, 0, 5); // the locked fragments still come first
        }
        RefreshSelectionPage(page, *doc);
        EXPECT_EQ(Caption(), c.caption) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
        EXPECT_EQ(page.IsEmptyState(), c.rows.empty()) << c.name;
        // isHidden reports the list's own hidden state, so it works although the page is never
        // shown in this test.
        EXPECT_EQ(page.List().isHidden(), c.rows.empty()) << c.name;
        EXPECT_EQ(page.List().count(), int32_t(c.rows.size())) << c.name;
    }
}

TEST_F(SelPanelTest, ASecondRefreshWithoutChangesKeepsTheRows)
{
    Pars({"first line{23=2}", "second line{23=2}"});
    SelectRanges({{{0, 0}, {0, 5}}, {{1, 0}, {1, 6}}});
    RefreshSelectionPage(page, *doc);
    // Item addresses are compared because equal texts would not tell kept rows from rebuilt ones.
    const QListWidgetItem *first = page.List().item(0);
    RefreshSelectionPage(page, *doc);
    EXPECT_EQ(page.List().item(0), first);
    // One fragment fewer: the top line goes, the others stay.
    const QListWidgetItem *second = page.List().item(1);
    SelectRanges({{{1, 0}, {1, 6}}});
    RefreshSelectionPage(page, *doc);
    // Fatal, so that item 0 is known to exist before it is compared.
    ASSERT_EQ(page.List().count(), 1);
    EXPECT_EQ(page.List().item(0), second);
}

TEST_F(SelPanelTest, PreviewsOnlyWhenSwitchedOnAndEndsBelowTheLastRow)
{
    Pars({"first line{23=2}", "second line{23=2}"});
    SelectRanges({{{0, 0}, {0, 5}}, {{1, 0}, {1, 6}}});
    RefreshSelectionPage(page, *doc);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Places the list for the page's actual size before positions inside it are hovered.
    page.ArrangeControls(page.width(), page.height());

    page.HoverAt(RowY(1));
    EXPECT_EQ(PreviewState(), 0) << "hover previews switched off";

    GetOptionsHolder().View.Flags |= kViewFlagHoverPreviews;
    page.HoverAt(RowY(1));
    // Fatal because the next line dereferences the highlighted fragment.
    ASSERT_NE(PreviewState(), 0);
    // Row 1 is the second fragment, which starts in paragraph 1.
    EXPECT_EQ(ViewMarksOf(*doc).Highlight.Fragment->GetRange(0)->Start.Par, 1);
    // With two rows, five row heights plus one pixel lies past the end of the list.
    page.HoverAt(RowY(5));
    EXPECT_EQ(PreviewState(), 0) << "below the last row";
    EXPECT_EQ(doc->Selection().Count(), 2) << "the selection is back";
}

} // namespace
