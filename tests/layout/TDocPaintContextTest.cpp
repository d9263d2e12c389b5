/*
 * Asks a TDocPaintContext what painting needs to know about a document: preview output, dimming,
 * highlighted ranges, line numbers and collapse markers. The answers follow the document's flags,
 * sections, paragraph attributes and layout state at the time of the call, so the tests change
 * that state between calls. Line numbers and markers are asked of a laid-out line, which is why
 * ResetLayout comes first.
 */
#include "PageLayoutFixture.h"

#include "document/undo/EditStateFlags.h"
#include "layout/PageLayoutState.h"
#include "layout/TDocPaintContext.h"

namespace {

using TDocPaintContextTest = PageLayoutTest;

TEST_F(TDocPaintContextTest, AnswersFromTheDocumentState)
{
    MakeDocument();
    TPar &body = AddText(u"body");
    TPar &header = AddText(u"header", spHeadersFooters);
    TDocPaintContext paint;

    EXPECT_FALSE(paint.IsPreviewOutput(*doc));
    doc->SetStateFlag(sfOutsideWindow, true);
    EXPECT_TRUE(paint.IsPreviewOutput(*doc));
    doc->SetStateFlag(sfOutsideWindow, false);

    // Header text is dimmed while the body is edited.
    EXPECT_FALSE(paint.IsDimmed(body));
    EXPECT_TRUE(paint.IsDimmed(header));

    doc->Selection().SetRange(0, 1, 0, 3);
    // Compares addresses: the result must be the document's own selection, not a copy of it.
    EXPECT_EQ(paint.HighlightRanges(*doc, hkSelection), &doc->Selection());
    for (int32_t kind : {hkLocked, hkOccurrences, hkFindHits})
        EXPECT_EQ(paint.HighlightRanges(*doc, kind), nullptr) << kind;
    EXPECT_FALSE(paint.View(*doc).FormattingMarks);
}

// The section's step and distance; without a distance 360 twips, 180 between columns; no
// numbers in draft views or outside the main text.
TEST_F(TDocPaintContextTest, LineNumberingOfTheLinesSection)
{
    struct Case
    {
        int32_t distance;
        int32_t columns;
        uint8_t view;
        bool header;
        // A step of 0 means no numbers, and the distance beside it is then not compared.
        LineNumbering expected;
    } cases[] = {
        {0, 1, vmPrintLayout, false, {5, 360}},   {0, 2, vmPrintLayout, false, {5, 180}},
        {720, 2, vmPrintLayout, false, {5, 720}}, {720, 1, vmDraft, false, {0, 360}},
        {720, 1, vmPrintLayout, true, {0, 360}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.distance + c.columns + c.view);
        // A fresh document keeps the previous case's columns and view mode out of this one.
        MakeDocument();
        TPar &body = AddText(u"body");
        TPar &header = AddText(u"header", spHeadersFooters);
        TSection &section = *doc->Sections().front();
        section.PageSetup.LineNumberStep = 5;
        section.PageSetup.LineNumberDistance = c.distance;
        section.Format.ColumnCount = c.columns;
        if (c.view != vmPrintLayout)
            doc->SetViewMode(c.view);
        TPar &par = c.header ? header : body;
        // Gives the paragraph the line that front() reads below; the section's values are set
        // before it.
        par.ResetLayout(true, 5000);
        const LineNumbering numbering = TDocPaintContext().LineNumberingOf(*par.Lines().front());
        EXPECT_EQ(numbering.Step, c.expected.Step);
        if (c.expected.Step > 0) {
            EXPECT_EQ(numbering.Distance, c.expected.Distance);
        }
    }
}

// The collapse marker beside a heading that can be collapsed: always while collapsed,
// while expanded only under the mouse; none beside body text, beside a heading that hides
// nothing, or while a header is edited.
TEST_F(TDocPaintContextTest, CollapseMarkerOfHeadings)
{
    MakeDocument(true);
    TPar &collapsed = AddText(u"One");
    collapsed.Attrs().OutlineLevel = 0;
    collapsed.Attrs().Collapsed = 1;
    TPar &expanded = AddText(u"Two");
    // Level 1 ranks below level 0, so this heading has the body paragraph to hide, up to "Three".
    expanded.Attrs().OutlineLevel = 1;
    AddText(u"body");
    TPar &last = AddText(u"Three");
    last.Attrs().OutlineLevel = 0;
    // The attributes above were written directly, so the collapsed ranges are marked stale before
    // the layout.
    doc->SetStateFlag(sfCollapsedRangesStale, true);
    for (TPar *par : {&collapsed, &expanded, &last})
        par->ResetLayout(true, 9000);
    TDocPaintContext paint;
    const auto marker = [&](TPar &par) { return paint.CollapseMarkerOf(*par.Lines().front()); };

    EXPECT_EQ(marker(collapsed), CollapseMarker::Collapsed);
    EXPECT_EQ(marker(expanded), CollapseMarker::None) << "not under the mouse";
    // HoverHeading takes a paragraph index.
    LayoutStateOf(*doc).HoverHeading = expanded.GetIndex();
    EXPECT_EQ(marker(expanded), CollapseMarker::Expanded);
    LayoutStateOf(*doc).HoverHeading = last.GetIndex();
    EXPECT_EQ(marker(last), CollapseMarker::None) << "the last paragraph hides nothing";
    // A value other than kNoHandle means a header or footer is being edited, which removes even
    // the marker that needs no mouse.
    doc->EditedHeaderFooter = 1;
    EXPECT_EQ(marker(collapsed), CollapseMarker::None);
    doc->EditedHeaderFooter = kNoHandle;
}

TEST_F(TDocPaintContextTest, OtherOwnersGetTheDefaults)
{
    // MakeDocument is not called here, so the questions go to the fixture's plain owner and must
    // fall back to false and null.
    TDocPaintContext paint;
    TPar &par = AddPar(u"plain");
    EXPECT_FALSE(paint.IsPreviewOutput(owner));
    EXPECT_FALSE(paint.IsDimmed(par));
    EXPECT_EQ(paint.HighlightRanges(owner, hkSelection), nullptr);
}

} // namespace
