/*
 * Checks how a document is shown: unit conversion, zoom and fitting, scrolling, view modes, print
 * preview and the dimming of inactive text. Most tests take a document from ShownDoc, change its
 * view and compare the result with pixel values worked out by hand and with what the layout,
 * window, editing and host objects recorded. The sums rest on a Letter page of 816 by 1056 pixels
 * at 100 %, with 10 more pixels down the view for each page, which do not scale with the zoom.
 */
#include "DocTestFixture.h"

#include "document/view/CaretHost.h"

namespace {

class TDocViewTest : public DocTestFixture
{
protected:
    // A document shown in a window, laid out into pages.
    TDoc &ShownDoc(int32_t pages = 3)
    {
        // The recorded calls are cleared at the end, so a test sees just those its own steps
        // cause.
        TDoc &doc = NewDoc(true);
        doc.SetStateFlag(sfShown, true);
        layout.pageCount = pages;
        layout.ArrangePages(doc);
        layout.calls.clear();
        return doc;
    }
    FakeDocumentWindow &WindowOf(TDoc &doc)
    {
        // Call this for a document made with a window: the pointer is dereferenced unchecked, and
        // the cast relies on the fixture creating windows of this type.
        return *static_cast<FakeDocumentWindow *>(doc.Window());
    }
};

TEST_F(TDocViewTest, TwipsAndPixelsRoundHalfUp)
{
    TDoc &doc = NewDoc();
    struct Case
    {
        int32_t twips, pixels;
    };
    // At 96 pixels an inch a pixel is 15 twips: 7 twips are 0.47 and give 0, 8 are 0.53 and give
    // 1. Negative values are cut toward zero instead, so -23, which is -1.53, gives -1.
    const Case cases[] = {{1440, 96}, {15, 1}, {7, 0},  {8, 1},    {22, 1},
                          {23, 2},    {-7, 0}, {-8, 0}, {-15, -1}, {-23, -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(doc.TwipsToPixelsY(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(doc.TwipsToPixelsX(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(doc.PixelsToTwipsY(96), 1440);
    EXPECT_EQ(doc.PixelsToTwipsY(1), 15);
    TRect pixels;
    doc.TwipsRectToPixels({15, 1440, 2880, 7}, pixels);
    EXPECT_EQ(pixels, (TRect{1, 96, 192, 0}));
    // Zoom times 96 times twips is divided by 144000, which is 100 times 1440. Here 50 * 96 * 1440
    // is 6912000, giving 48.
    EXPECT_EQ(doc.ZoomedTwipsToPixelsY(50, 1440), 48);
    EXPECT_EQ(doc.ZoomedTwipsToPixelsY(100, 7), 0);  // 67200 is not above 71999
    EXPECT_EQ(doc.ZoomedTwipsToPixelsX(100, 8), 1);  // 76800
    EXPECT_EQ(doc.ZoomedTwipsToPixelsX(150, 10), 1); // 144000 exactly
}

TEST_F(TDocViewTest, FontHeightsAndZoomedPixels)
{
    TDoc &doc = NewDoc();
    // Heights are negative, and 3 is the least size: 2 half points come to 1 pixel and 0 to none,
    // yet both give -3. For 24 the sum is 24 * 96 / 144 = 16.
    EXPECT_EQ(doc.FontHeightFromHalfPoints(2), -3);
    EXPECT_EQ(doc.FontHeightFromHalfPoints(24), -16);
    EXPECT_EQ(doc.FontHeightFromHalfPoints(23), -15); // 2208 / 144 = 15, remainder 48
    EXPECT_EQ(doc.FontHeightFromHalfPoints(0), -3);
    EXPECT_EQ(doc.ApplyZoom(3), 3);

    TDoc &zoomed = ShownDoc();
    zoomed.SetZoom(150);
    EXPECT_EQ(zoomed.Zoom(), 150);
    EXPECT_EQ(zoomed.PixelsPerInchX(), 144);
    EXPECT_EQ(zoomed.TwipsToPixelsX(10), 1);
    EXPECT_EQ(zoomed.TwipsToPixelsX(5), 1); // 720 / 1440: a half rounds up
    EXPECT_EQ(zoomed.TwipsToPixelsY(-5), 0);
    EXPECT_EQ(zoomed.ApplyZoom(3), 5); // 450 / 100, remainder 50 rounds up
    EXPECT_EQ(zoomed.ApplyZoom(1), 2);
    // -450 / 100 is cut toward zero to -4, while the positive 4.5 above went up to 5.
    EXPECT_EQ(zoomed.ApplyEffectiveZoom(-3), -4);
    EXPECT_EQ(zoomed.FontHeightFromHalfPoints(24), -24);
}

TEST_F(TDocViewTest, SectionPixelMetricsFollowTheZoom)
{
    TDoc &doc = ShownDoc();
    TSection &section = *doc.Sections()[0];
    // Set before the zoom, because SetZoom recomputes the pixel values and the text width from it.
    section.PageSetup.LeftMargin = 1000;
    doc.SetZoom(50);
    const TPageSetup &setup = section.PageSetup;
    EXPECT_EQ(setup.Pixels[ppWidth], 816);
    EXPECT_EQ(setup.Pixels[ppHeight], 1056);
    EXPECT_EQ(setup.Pixels[ppLeftMargin], 67); // 66.67
    EXPECT_EQ(setup.TextHeightPixels, 864);
    EXPECT_EQ(setup.ZoomedPixels[ppWidth], 408);
    EXPECT_EQ(setup.ZoomedPixels[ppHeight], 528);
    // Scaled from the rounded 67 and not from the twips: 1000 twips at 50 % are 33.3 pixels and
    // would give 33.
    EXPECT_EQ(setup.ZoomedPixels[ppLeftMargin], 34); // 33.5 rounds up
    EXPECT_EQ(setup.ZoomedPixels[ppTopMargin], 48);
    EXPECT_EQ(setup.TextWidth, 12240 - 1000 - 1440);
    TPageMetrics metrics;
    doc.GetPageMetrics(metrics);
    EXPECT_EQ(metrics.WidthPixels, 816);
    EXPECT_EQ(metrics.ZoomedHeightPixels, 528);
}

TEST_F(TDocViewTest, FitZoomPerViewAndZoomMode)
{
    struct Case
    {
        const char *what;
        uint8_t viewMode, zoomMode;
        int32_t width, height, zoom;
        bool scrollsToTop;
    };
    // A Letter page is 816 x 1056 pixels at 100 %, its text 624 wide.
    const Case cases[] = {
        {"fixed percent", vmPrintLayout, zmPercent, 800, 600, 100, false},
        {"page width", vmPrintLayout, zmPageWidth, 836, 600, 100, false},
        {"page width, narrow window", vmPrintLayout, zmPageWidth, 30, 600, 10, false},
        {"page width, huge window", vmPrintLayout, zmPageWidth, 9000, 600, 500, false},
        {"text width", vmPrintLayout, zmTextWidth, 664, 600, 100, false},
        {"whole page by width", vmPrintLayout, zmWholePage, 428, 2000, 50, true},
        {"whole page by height", vmPrintLayout, zmWholePage, 2000, 548, 50, true},
        {"two pages", vmPrintLayout, zmTwoPages, 849, 2000, 50, true},
        {"two pages by height", vmPrintLayout, zmTwoPages, 5000, 284, 25, true},
        {"draft text width", vmDraft, zmTextWidth, 340, 600, 50, false},
        {"draft page width keeps the zoom", vmDraft, zmPageWidth, 340, 600, 100, false},
        {"wrapped draft keeps the zoom", vmDraftWrapped, zmTextWidth, 340, 600, 100, false},
    };
    // The draft row works out as 340 - 28 = 312, half of 624, so 50 %. In print layout a single
    // page leaves 20 pixels free: 836 - 20 is one page width, and 548 - 20 is half a page height.
    // Text width leaves 40 free. Results are held between 10 and 500.
    layout.draftLeftArea = 28;
    for (const Case &c : cases) {
        TDoc &doc = ShownDoc();
        // Cleared so that the check below shows whether ComputeFitZoom set it.
        doc.SetStateFlag(sfScrollToPageTop, false);
        doc.SetZoomMode(c.zoomMode);
        if (c.viewMode != vmPrintLayout)
            doc.SetViewMode(c.viewMode);
        WindowOf(doc).width = c.width;
        WindowOf(doc).height = c.height;
        // Read after the mode changes, so that only arranging done by ComputeFitZoom is counted.
        int before = WindowOf(doc).arranged;
        EXPECT_EQ(doc.ComputeFitZoom(), c.zoom) << c.what;
        EXPECT_EQ(doc.StateFlag(sfScrollToPageTop), c.scrollsToTop) << c.what;
        bool arranges =
            c.viewMode == vmPrintLayout && (c.zoomMode == zmWholePage || c.zoomMode == zmTwoPages);
        EXPECT_EQ(WindowOf(doc).arranged - before, arranges ? 1 : 0) << c.what;
    }

    // Without a window there is no size to fit, so the zoom stays as it was.
    TDoc &windowless = NewDoc();
    windowless.SetZoomMode(zmPageWidth);
    EXPECT_EQ(windowless.ComputeFitZoom(), 100);
}

TEST_F(TDocViewTest, SetZoomKeepsTheAnchorInPlace)
{
    TDoc &doc = ShownDoc();
    WindowOf(doc).width = 400;
    WindowOf(doc).height = 300;
    // At 100 % page 1 starts at y 1066; the anchor is 50, 100 pixels into it.
    ASSERT_EQ(layout.PageRect(doc, 1).top, 1066);
    TZoomAnchor anchor{1, {50, 100, 60, 110}};
    doc.SetZoomAt(200, &anchor);
    EXPECT_EQ(doc.Zoom(), 200);
    EXPECT_EQ(layout.PageRect(doc, 1).top, 2122);
    // The anchor's 50, 100 doubles to 100, 200 and is measured from the page's new top, which is 2
    // * 1056 + 10.
    EXPECT_EQ(doc.ScrollPos(), (TPoint{100, 2122 + 200}));
    EXPECT_EQ(WindowOf(doc).sizeReads, 1);
    EXPECT_EQ(layout.repaints, 1);
    EXPECT_FALSE(doc.StateFlag(sfNoScreenUpdate));

    // Scaled back, the point lands where it was.
    TZoomAnchor back{1, {100, 200, 120, 220}};
    doc.SetZoomAt(100, &back);
    EXPECT_EQ(doc.ScrollPos(), (TPoint{50, 1066 + 100}));

    // Near the end of the document the view stops at the last page's bottom.
    TZoomAnchor late{2, {0, 1000, 10, 1010}};
    // Page 2 starts at 2132, so the anchor asks for 3132, but the document's 3198 less the
    // window's 300 allows 2898.
    doc.SetZoomAt(100, &late);
    EXPECT_EQ(doc.ScrollPos(), (TPoint{0, doc.Extent.y - 300}));
}

TEST_F(TDocViewTest, SetZoomWithoutAnchorKeepsTheVisiblePart)
{
    TDoc &doc = ShownDoc();
    WindowOf(doc).width = 400;
    layout.mainVisiblePage = 1;
    // The view starts 40 pixels into page 1, which become 20 at 50 %.
    doc.SetScrollPos({0, 1066 + 40});
    doc.SetZoom(50);
    EXPECT_EQ(doc.ScrollPos(), (TPoint{0, 538 + 20})); // page 1 now starts at 538

    layout.calls.clear();
    // This flag replaces the visible part by the top of the page, 10 pixels above it, and is used
    // up by one zoom.
    doc.SetStateFlag(sfScrollToPageTop, true);
    doc.SetZoom(100);
    EXPECT_EQ(doc.ScrollPos().y, 1066 - 10);
    EXPECT_FALSE(doc.StateFlag(sfScrollToPageTop));
    EXPECT_EQ(layout.calls, std::vector<std::string>{"ArrangePages"});
}

// The zoom is applied again only when the mode changes or the window now fits another
// zoom; a page setup change or a resized window in a fitting mode refits.
TEST_F(TDocViewTest, PageArrangementRefitsOnlyWhenTheModeOrTheFitChanges)
{
    TDoc &doc = ShownDoc();
    WindowOf(doc).width = 836; // a Letter page fits at 100 %
    WindowOf(doc).height = 600;
    doc.SetZoomMode(zmPageWidth);
    doc.SetZoom(100);
    layout.calls.clear();

    doc.SetPageArrangement(zmPageWidth);
    EXPECT_EQ(doc.Zoom(), 100);
    EXPECT_TRUE(layout.calls.empty());

    // 1652 less 20 is 1632, two page widths of 816, hence 200 %.
    WindowOf(doc).width = 1652; // now twice the page width fits
    doc.SetPageArrangement(zmPageWidth);
    EXPECT_EQ(doc.Zoom(), 200);
    EXPECT_EQ(layout.calls, std::vector<std::string>{"ArrangePages"});

    layout.calls.clear();
    // The fit is given up but the zoom of 200 is kept; the change of mode alone arranges the pages
    // again.
    doc.SetPageArrangement(zmPercent);
    EXPECT_EQ(doc.ZoomMode(), zmPercent);
    EXPECT_EQ(doc.Zoom(), 200);
    EXPECT_EQ(layout.calls, std::vector<std::string>{"ArrangePages"});
}

// Every zoom of a shown document gives its window a caret of the new size and place; a
// document being made has none to give.
TEST_F(TDocViewTest, ZoomingRecreatesTheCaret)
{
    struct CaretCounter : CaretHost
    {
        void RecreateCaret(TDoc &) override { ++recreated; }
        int recreated = 0;
        ScopedService<CaretHost> installed_{CaretHostSlot(), *this};
    } services;
    TDoc &doc = ShownDoc();
    doc.SetZoom(150);
    EXPECT_EQ(services.recreated, 1);
    {
        // The zoom inside the braces changes, but the flag keeps the caret from being recreated.
        // Leaving the braces puts the flag back.
        StateFlagScope creating(doc, {sfCreating});
        doc.SetZoom(100);
    }
    EXPECT_EQ(services.recreated, 1);
}

TEST_F(TDocViewTest, WrappedDraftDropsItsLayoutWhenTheZoomChanges)
{
    TDoc &doc = ShownDoc(2);
    doc.SetViewMode(vmDraftWrapped);
    layout.calls.clear();
    layout.mainVisiblePage = 1;
    // The visible page, 1, no longer exists afterwards, so the position has to be located again.
    layout.pageCount = 1; // fewer pages at the new zoom
    doc.SetZoom(120);
    EXPECT_EQ(layout.calls, (std::vector<std::string>{"ClearAllLineLayouts", "ClearPages",
                                                      "LocatePosition", "ApplyCaretState"}));
    EXPECT_FALSE(doc.StateFlag(sfKeepSelectedShapes));
    layout.calls.clear();
    // At an unchanged zoom the line layouts are kept and just the pages are arranged.
    doc.SetZoom(120);
    EXPECT_EQ(layout.calls, std::vector<std::string>{"ArrangePages"});
}

TEST_F(TDocViewTest, ViewModeChangesRelayOutOnce)
{
    host.options.RememberTextViewMode = true;
    TDoc &doc = ShownDoc();
    doc.SetViewMode(vmPrintLayout);
    EXPECT_TRUE(layout.calls.empty());
    EXPECT_EQ(WindowOf(doc).relayouts, 0);

    doc.SetViewMode(vmDraft);
    EXPECT_EQ(doc.ViewMode(), vmDraft);
    EXPECT_EQ(layout.calls, std::vector<std::string>{"RelayoutAll"});
    EXPECT_EQ(WindowOf(doc).relayouts, 1);
    EXPECT_EQ(host.uiUpdatesNow, 1);
    EXPECT_TRUE(host.defaultViewModes.empty()); // formatted documents keep no default

    // For a text document the chosen mode is stored as a default, given the option set at the top.
    doc.SetFormat(dfText);
    doc.SetViewMode(vmDraftWrapped);
    EXPECT_EQ(host.defaultViewModes[true], vmDraftWrapped);
    EXPECT_EQ(doc.FlagStackDepth(), 0);
}

TEST_F(TDocViewTest, PrintPreviewUsesItsZoomAndRestoresTheView)
{
    host.options.PreviewZoom = 40;
    host.options.PreviewZoomMode = zmPercent;
    TDoc &doc = ShownDoc();
    host.active = &doc;
    doc.SetViewMode(vmDraft);
    doc.SetScrollPos({0, 500});
    layout.calls.clear();

    // Entering switches to print layout at the preview's own zoom and updates the output fields
    // once. The host hears true and then false during this one call.
    doc.SetPrintPreview(true);
    EXPECT_TRUE(doc.PrintPreview());
    EXPECT_EQ(doc.Zoom(), 40);
    EXPECT_EQ(doc.ViewMode(), vmPrintLayout);
    EXPECT_EQ(host.previewZoom, (std::pair<int32_t, uint8_t>{40, zmPercent}));
    EXPECT_EQ(editing.outputFieldUpdates, 1);
    EXPECT_EQ(editing.mainFieldUpdates, 0);
    EXPECT_EQ(host.previewPending, (std::vector<bool>{true, false}));

    doc.SetPrintPreview(true); // unchanged: nothing happens
    EXPECT_EQ(editing.outputFieldUpdates, 1);

    // Zoom, view mode and scroll position go back to 100, vmDraft and 500, the values from before
    // the preview.
    doc.SetPrintPreview(false);
    EXPECT_FALSE(doc.PrintPreview());
    EXPECT_EQ(doc.Zoom(), 100);
    EXPECT_EQ(doc.ViewMode(), vmDraft);
    EXPECT_EQ(doc.ScrollPos().y, 500);
    EXPECT_EQ(doc.FlagStackDepth(), 0);
    EXPECT_FALSE(doc.StateFlag(sfNoScreenUpdate));
}

TEST_F(TDocViewTest, TemporaryViewModeIsBalanced)
{
    TDoc &doc = ShownDoc();
    doc.LeaveTemporaryViewMode(true); // never entered: nothing happens
    EXPECT_TRUE(layout.calls.empty());

    doc.SetScrollPos({0, 300});
    doc.EditedHeaderFooter = 5;
    doc.EnterTemporaryViewMode(vmDraft);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle); // header editing left first
    EXPECT_EQ(doc.ViewMode(), vmDraft);
    EXPECT_TRUE(doc.StateFlag(sfTemporaryViewMode));
    EXPECT_TRUE(doc.StateFlag(sfNoScreenUpdate));
    EXPECT_FALSE(doc.StateFlag(sfShown));
    // These saved flags wait for LeaveTemporaryViewMode to pop them; without that call the
    // document would stay marked as not shown and its screen updates off.
    EXPECT_EQ(doc.FlagStackDepth(), 6);

    layout.calls.clear();
    doc.PostActions().FirstPage = TPostActions::kNoPage;
    doc.LeaveTemporaryViewMode(true);
    EXPECT_EQ(doc.ViewMode(), vmPrintLayout);
    EXPECT_EQ(doc.ScrollPos().y, 300);
    EXPECT_EQ(layout.calls, (std::vector<std::string>{"ClearAllLineLayouts", "ClearPages",
                                                      "PaginateAll", "LocatePosition"}));
    EXPECT_EQ(doc.FlagStackDepth(), 0);
    EXPECT_TRUE(doc.StateFlag(sfShown));
    EXPECT_FALSE(doc.StateFlag(sfTemporaryViewMode));
}

TEST_F(TDocViewTest, ScrollPositionsAreClampedToTheDocument)
{
    TDoc &doc = ShownDoc(); // 816 x 3198 pixels in an 800 x 600 window
    struct Case
    {
        TPoint asked, clamped;
    };
    // The furthest scroll is the document's size less the window's: 816 - 800 = 16 across and 3198
    // - 600 = 2598 down.
    const Case cases[] = {{{-5, -5}, {0, 0}}, {{10, 100}, {10, 100}}, {{500, 9000}, {16, 2598}}};
    for (const Case &c : cases) {
        TPoint point = c.asked;
        doc.ClampScrollPosition(point);
        EXPECT_EQ(point, c.clamped);
    }
    WindowOf(doc).width = 1000; // wider than the document: the limit is negative
    TPoint point{5, 0};
    doc.ClampScrollPosition(point);
    // The upper limit is applied after the lower one of 0, so 816 - 1000 = -184 wins.
    EXPECT_EQ(point.x, -184);

    // In this mode x does not follow the request: point still holds -184 and comes back as 82.
    doc.SetZoomMode(zmTextWidth);
    doc.CurrentPage = 2;
    doc.ClampScrollPosition(point);
    EXPECT_EQ(point.x, 102 - 20);

    doc.SetStateFlag(sfNoScrollClamp, true);
    point = {-9, -9};
    doc.ClampScrollPosition(point);
    EXPECT_EQ(point, (TPoint{-9, -9}));
}

TEST_F(TDocViewTest, SmallScrollsMoveTheWindowContentsLargeOnesRepaint)
{
    TDoc &doc = ShownDoc();
    FakeDocumentWindow &window = WindowOf(doc);
    doc.SetScrollPos({0, 100});
    EXPECT_EQ(window.scrolledBy, std::vector<TPoint>{(TPoint{0, 100})});
    EXPECT_EQ(window.scrollBars, (TPoint{0, 100}));
    EXPECT_EQ(layout.repaints, 0);
    EXPECT_EQ(editing.flashEnds, 1);

    // 17/20 of the window height is 510, so a step of 511 is just too large to move the contents.
    doc.SetScrollPos({0, 100 + 511}); // more than 17/20 of 600
    EXPECT_EQ(layout.repaints, 1);
    // The step down is only 89, but a scroll in both directions repaints whatever its size.
    doc.SetScrollPos({5, 700}); // both coordinates change
    EXPECT_EQ(layout.repaints, 2);
    EXPECT_EQ(window.scrolledBy.size(), 1u);
    EXPECT_EQ(host.uiUpdateRequests, 3);

    // Under this flag the new position is stored but nothing is repainted.
    doc.PushStateFlagOn(sfNoScreenUpdate);
    doc.SetScrollPos({5, 710});
    doc.PopStateFlag();
    EXPECT_EQ(doc.ScrollPos(), (TPoint{5, 710}));
    EXPECT_EQ(layout.repaints, 2);
}

TEST_F(TDocViewTest, ASynchronisedPartnerFollowsVertically)
{
    TDoc &leader = ShownDoc();
    TDoc &partner = ShownDoc();
    host.syncLeader = &leader;
    host.syncPartner = &partner;
    host.syncOffset = 25;
    // The partner goes to 200 plus the offset of 25, with its horizontal position unchanged.
    leader.SetScrollPos({0, 200});
    EXPECT_EQ(partner.ScrollPos(), (TPoint{0, 225}));
}

TEST_F(TDocViewTest, InactiveLayerAndSpotlight)
{
    TDoc &doc = NewDoc();
    AddPar(doc, spHeadersFooters, "header");
    EXPECT_FALSE(doc.IsParInInactiveLayer(0));
    EXPECT_TRUE(doc.IsParInInactiveLayer(1));
    // Editing a header swaps the layers: the main text becomes the inactive one and the header
    // paragraph the active one.
    doc.EditedHeaderFooter = 3;
    EXPECT_TRUE(doc.IsParInInactiveLayer(0));
    EXPECT_FALSE(doc.IsParInInactiveLayer(1));
    host.options.DimInactiveLayer = false;
    EXPECT_FALSE(doc.IsParInInactiveLayer(0));
    EXPECT_FALSE(doc.UsesDirectWrite());

    host.options.SpotlightFollowsCaret = true;
    // Ignored while the spotlight is off; the same call sets the flag once SetSpotlight has
    // switched it on.
    doc.RequestSpotlightRecentre();
    EXPECT_FALSE(doc.StateFlag(sfSpotlightRecentre));
    doc.SetSpotlight(true);
    EXPECT_TRUE(doc.IsSpotlightActive());
    doc.RequestSpotlightRecentre();
    EXPECT_TRUE(doc.StateFlag(sfSpotlightRecentre));
}

} // namespace
