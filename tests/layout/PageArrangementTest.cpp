#include "PageLayoutFixture.h"

#include "document/DocumentSettings.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

// Three pages in a 400-pixel window: rows of one page, or in zoom mode 4 of two pages
// with the first page alone at the right (book layout).
TEST_F(PageLayoutTest, PagesAreArrangedInRows)
{
    struct Case
    {
        uint8_t zoomMode;
        int32_t perRow;
        bool book;
    };
    for (const Case &c : {Case{zmPercent, 1, false}, Case{zmTwoPages, 2, true}}) {
        SCOPED_TRACE(int(c.zoomMode));
        MakeDocument(true);
        doc->SetZoomMode(c.zoomMode);
        for (int32_t i = 0; i < 3; ++i)
            AddLines(1).Attrs().PageBreakBefore = 1;
        PaginateAll(*doc);
        ASSERT_EQ(PageCount(*doc), 3);
        const PageLayoutState &state = LayoutStateOf(*doc);
        EXPECT_EQ(state.PagesPerRow, c.perRow);
        EXPECT_EQ(state.BookLayout, c.book);
        const TRect first = GetPageRect(*doc, 0);
        const TRect second = GetPageRect(*doc, 1);
        const TRect third = GetPageRect(*doc, 2);
        const int32_t slot = first.Width() + kPageSpacing;
        EXPECT_EQ(first.top, kPageSpacing);
        EXPECT_EQ(second.top, first.bottom + kPageSpacing);
        if (c.book) {
            EXPECT_EQ(first.left, second.left + slot) << "page 1 stands right of an empty slot";
            EXPECT_EQ(third.top, second.top);
            EXPECT_EQ(third.left, second.left + slot);
            EXPECT_EQ(state.ViewWidth, 2 * slot + kPageSpacing);
        } else {
            EXPECT_EQ(second.left, first.left);
            EXPECT_EQ(third.top, second.bottom + kPageSpacing);
        }
        EXPECT_EQ(state.ViewHeight, third.bottom + kPageSpacing);
        EXPECT_EQ(GetFirstVisiblePage(*doc), 0);
        EXPECT_EQ(GetMainVisiblePage(*doc), 0);
    }
}

TEST_F(PageLayoutTest, MirroredMarginsSwapOnEvenPages)
{
    MakeDocument();
    TPageSetup &setup = doc->Sections().front()->PageSetup;
    setup.LeftMargin = 1000;
    setup.RightMargin = 2000;
    EXPECT_EQ(GetMarginsForPage(*doc, setup, 1).Left, 1000);
    setup.MirrorMargins = 1;
    EXPECT_EQ(GetMarginsForPage(*doc, setup, 0).Left, 1000);
    EXPECT_EQ(GetMarginsForPage(*doc, setup, 1).Left, 2000);
    EXPECT_EQ(GetMarginsForPage(*doc, setup, 1).Right, 1000);
}

// In draft view pages stand without gaps and an empty one has no height, so estimating
// further slots must still come to an end.
TEST_F(PageLayoutTest, AnEmptyDraftDocumentIsArranged)
{
    MakeDocument(true);
    doc->SetViewMode(vmDraftWrapped);
    ArrangePages(*doc);
    ArrangePages(*doc);
    EXPECT_GT(LayoutStateOf(*doc).ViewHeight, 0);
}

// A page narrower than the document's widest one stands in the middle of a wide window,
// not further right by the margin its row already has.
TEST_F(PageLayoutTest, ANarrowerPageIsCentredInTheWindow)
{
    for (const int32_t width : {1100, 1600}) {
        SCOPED_TRACE(width);
        MakeDocument(true);
        static_cast<TestWindow *>(doc->Window())->width = width;
        AddLines(1);
        AddLines(1);
        BreakSection(0, sbNewPage);
        TPageSetup &wide = doc->Sections().back()->PageSetup;
        std::swap(wide.PageWidth, wide.PageHeight); // the second section is landscape
        wide.TextWidth = wide.PageWidth - wide.LeftMargin - wide.RightMargin;
        PaginateAll(*doc);
        ASSERT_EQ(PageCount(*doc), 2);
        const TRect narrow = GetPageRect(*doc, 0);
        const TRect landscape = GetPageRect(*doc, 1);
        ASSERT_LT(narrow.Width(), landscape.Width());
        EXPECT_LE(std::abs(narrow.left - (width - narrow.right)), 1)
            << narrow.left << ".." << narrow.right;
        EXPECT_LE(std::abs(landscape.left - (width - landscape.right)), 1)
            << landscape.left << ".." << landscape.right;
    }
}

namespace {

// Options with white space between pages hidden, for the test's lifetime.
class WhiteSpaceHidden : public DocumentSettings
{
public:
    WhiteSpaceHidden() { options.ViewFlags = 0x8; }
    const DocumentOptions &Options() const override { return options; }
    void StorePreviewZoom(int32_t, uint8_t) override {}
    void StoreDefaultViewMode(bool, uint8_t) override {}

    DocumentOptions options;
    ScopedService<DocumentSettings> installed{DocumentSettingsSlot(), *this};
};

} // namespace

// Two pages of two lines under a header: with white space hidden each page shows only its
// text and 100 twips around it, two pixels apart, and its boxes stay where the text
// shows.
TEST_F(PageLayoutTest, HiddenWhiteSpaceShowsOnlyTheText)
{
    MakeDocument(true);
    AddLines(2);
    AddLines(2).Attrs().PageBreakBefore = 1;
    PaginateAll(*doc);
    ASSERT_EQ(PageCount(*doc), 2);
    const TRect whole = GetPageRect(*doc, 0);

    WhiteSpaceHidden hidden;
    ASSERT_TRUE(IsCompactView(*doc));
    ArrangePages(*doc);
    const TPage &first = *PageAt(*doc, 0);
    const TRect shown = GetPageRect(*doc, 0);
    const TRect next = GetPageRect(*doc, 1);
    const int32_t textTop = doc->Sections().front()->PageSetup.TopMargin;
    EXPECT_EQ(shown.top, 3);
    EXPECT_EQ(shown.Height(), doc->TwipsToPixelsY(2 * LineHeight() + 200));
    EXPECT_EQ(next.top, shown.bottom + 2);
    EXPECT_EQ(first.PixelBounds.top, shown.top - doc->TwipsToPixelsY(textTop - 100));
    EXPECT_EQ(first.PixelBounds.Height(), whole.Height());
    // The last page shows down to its bottom.
    EXPECT_NEAR(PageAt(*doc, 1)->PixelBounds.bottom, next.bottom, 1);
    // The first line stands 100 twips below the shown part's top.
    const TLine &line = *doc->ParagraphAt(0)->Lines().front();
    EXPECT_NEAR(GetViewOrigin(line.Box).y + doc->TwipsToPixelsY(line.Top),
                shown.top + doc->TwipsToPixelsY(100), 1);
    EXPECT_EQ(LayoutStateOf(*doc).ViewHeight, std::max(next.bottom + 5, 300));
}
