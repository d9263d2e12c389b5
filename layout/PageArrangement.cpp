/*
 * Lays the pages out as rows of slots in view pixels and answers which pages the window shows.
 * ArrangePages computes the page extents, content width and pages per row, then walks the slots,
 * giving built pages their pixel bounds and unbuilt ones estimated rectangles. The results stay in
 * the document's PageLayoutState, where GetPageRect and the visible-page functions read them, so
 * these are only as current as the last ArrangePages.
 */
#include "layout/PageArrangement.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "foundation/ScreenUnits.h"
#include "layout/HitTests.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"

#include <algorithm>

namespace {

constexpr int32_t kLeftGapPixels = 24;
// General "FlagsDOff": one column of pages in the print layout view.
constexpr uint32_t kFlagsDOffOneColumnOfPages = 0x2;

// View "Flags": white space between pages hidden.
constexpr uint32_t kViewFlagWhiteSpaceHidden = 0x8;
// With white space hidden a page shows its text and this much above and below it.
constexpr int32_t kShownAroundText = 100; // twips
constexpr int32_t kCompactSpacing = 2;    // pixels between pages
// The negative of kCompactSpacing, so a row of empty pages adds -2 + 2 = 0 to the height. Change
// the two together.
constexpr int32_t kEmptyCompactHeight = -2;

// In pixels and shared by all documents; it enters the metrics when GetContentWidthMetrics next
// computes them.
int32_t draftLeftAreaWidth = 0;

bool IsDraft(const TDoc &doc)
{
    return doc.ViewMode() != vmPrintLayout;
}

bool UsesBookLayout(const TDoc &doc)
{
    return doc.ZoomMode() == zmTwoPages && !IsDraft(doc) &&
           (LineLayout().Context().FlagsDOn() & kFlagsDOnBookLayout);
}

// The top and bottom of the text on the page in twips, header and footer left out;
// first > last when the page holds none.
void TextExtent(const TBox &box, int32_t top, int32_t &first, int32_t &last)
{
    // Bounds are relative to the parent box, so top adds up on the way down: a box at 300 in a
    // column at 1440 starts at 1740. Boxes with lines and tables are measured whole, and empty
    // ones are skipped, which leaves first > last on a page without text.
    for (const TBox *child : box.Children) {
        const int32_t childTop = top + child->Bounds.top;
        if (child->Story == spHeadersFooters)
            continue;
        if (child->Flags & (kBoxHoldsLines | kBoxTable)) {
            if (!child->IsEmpty()) {
                first = std::min(first, childTop);
                last = std::max(last, top + child->Bounds.bottom);
            }
            continue;
        }
        TextExtent(*child, childTop, first, last);
    }
}

void ReleaseHeaderFooterBoxes(TPage &page)
{
    for (TBox **box : {&page.HeaderBox, &page.FooterBox}) {
        if (!*box)
            continue;
        // The box leaves Children before it is released, so the page never lists a released box.
        // Clearing the pointer makes a repeated call do nothing, which matters because each
        // arrangement calls this more than once per page.
        page.Children.erase(std::find(page.Children.begin(), page.Children.end(), *box));
        ReleaseBox(*box);
        *box = nullptr;
    }
}

// The part of a built page the compact view shows, twips from the page top: the text
// with a margin around it; the document's last page shows down to its bottom.
struct ShownPart
{
    int32_t Top = 0;
    int32_t Height = 0; // negative: nothing shows
};

ShownPart CompactPart(const PageLayoutState &state, TPage &page)
{
    ReleaseHeaderFooterBoxes(page);
    int32_t first = INT32_MAX;
    int32_t last = INT32_MIN;
    TextExtent(page, 0, first, last);
    if (first > last)
        return {0, -1};
    ShownPart part;
    // Text from 1440 to 5000 twips gives Top 1340, bottom 5100 and Height 3760. Both ends are kept
    // within the page.
    part.Top = std::max(first - kShownAroundText, 0);
    const int32_t bottom = std::min(last + kShownAroundText, page.Height());
    part.Height = bottom - part.Top;
    // Only a complete layout tells which page is the document's last; before that, the last built
    // page may still get a successor.
    if (state.Complete && page.Index == state.PageCount() - 1)
        part.Height = std::max(part.Height, page.Height() - part.Top);
    return part;
}

// Height of a slot in pixels; the empty book slot is 0, slots past the built pages
// take the last built page's height.
int32_t SlotHeight(TDoc &doc, PageLayoutState &state, int32_t page)
{
    if (page < 0)
        return 0;
    // Before any page is built, the first section's page height serves as the estimate.
    if (state.Pages.empty())
        return doc.TwipsToPixelsY(doc.Sections().front()->PageSetup.PageHeight);
    TPage &built = *state.Pages[size_t(std::min(page, state.PageCount() - 1))];
    if (!IsDraft(doc) && IsCompactView(doc)) {
        const ShownPart part = CompactPart(state, built);
        return part.Height < 0 ? kEmptyCompactHeight : doc.TwipsToPixelsY(part.Height);
    }
    if (!IsDraft(doc))
        return doc.TwipsToPixelsY(built.Height());
    // A draft page is as high as the span from its first child's top to its last child's bottom,
    // and 0 without children.
    if (built.Children.empty())
        return 0;
    const int32_t top = built.Children.front()->Bounds.top;
    const int32_t bottom = built.Children.back()->Bounds.bottom;
    return std::max(doc.TwipsToPixelsY(bottom - top) - 1, 0);
}

int32_t RowStartX(TDoc &doc, const PageLayoutState &state)
{
    if (IsDraft(doc))
        return doc.TwipsToPixelsX(state.Content.LeftGap);
    if (!(LineLayout().Context().FlagsDOn() & kFlagsDOnCentreRows))
        return kPageSpacing;
    const int32_t slot = state.Extents.PageWidthPixels + kPageSpacing;
    // The last page in a row has no spacing after it, hence the added kPageSpacing. With a spacing
    // of 10, a view of 1000 and two pages of 400, the row starts at (1000 - 820 + 10) / 2 = 95 and
    // leaves 95 on the right.
    return std::max((state.ViewWidth - state.PagesPerRow * slot + kPageSpacing) / 2, kPageSpacing);
}

// Gives the slot its rectangle: a built page its pixel bounds, a slot past them an
// estimate.
void PlaceSlot(TDoc &doc, PageLayoutState &state, int32_t page, TRect rect)
{
    // The empty first slot of the book layout has page -1 and gets no rectangle.
    if (page < 0)
        return;
    if (page < state.PageCount()) {
        TPage &built = *state.Pages[size_t(page)];
        const int32_t width = doc.TwipsToPixelsX(built.Width());
        const int32_t window = doc.Window()->ClientWidth() - 2 * kPageSpacing;
        // Centred in the window itself: the row's own start already centres the widest page.
        if (!IsDraft(doc) && state.PagesPerRow == 1 && width < window &&
            width < state.Extents.PageWidthPixels)
            rect.left = kPageSpacing + (window - width) / 2;
        rect.right = rect.left + width;
        if (!IsDraft(doc) && IsCompactView(doc)) {
            // The page stands higher by its hidden top: its boxes keep their places on it.
            const ShownPart part = CompactPart(state, built);
            // ArrangePages empties this list, so it has entries only in the compact view;
            // ShownPageRect relies on that to choose between the two rectangles.
            state.ShownParts.resize(size_t(state.PageCount()));
            state.ShownParts[size_t(page)] = rect;
            // A slot at y 500 with 80 hidden pixels puts the page's top at 420, while ShownParts
            // keeps 500 as the visible top.
            rect.top -= doc.TwipsToPixelsY(part.Top);
            rect.bottom = rect.top + doc.TwipsToPixelsY(built.Height());
        }
        built.PixelBounds = rect;
        // The caret and hit tests read the boxes' pixel rectangles.
        UpdatePixelRects(built);
    } else {
        // Slots arrive in page order, so entry k belongs to page PageCount() + k, which is how
        // GetPageRect looks it up.
        state.Estimates.push_back(rect);
    }
}

} // namespace

// Header and footer editing rules the compact view out, because CompactPart releases the header
// and footer boxes.
bool IsCompactView(const TDoc &doc)
{
    return doc.Window() && doc.ViewMode() == vmPrintLayout && !doc.PrintPreview() &&
           doc.EditedHeaderFooter == kNoHandle &&
           (GetDocumentSettings().Options().ViewFlags & kViewFlagWhiteSpaceHidden);
}

TRect ShownPageRect(TDoc &doc, const TPage &page)
{
    const PageLayoutState &state = LayoutStateOf(doc);
    if (page.Index >= 0 && size_t(page.Index) < state.ShownParts.size())
        return state.ShownParts[size_t(page.Index)];
    return page.PixelBounds;
}

void SetDraftLeftAreaWidth(int32_t pixels)
{
    draftLeftAreaWidth = pixels;
}

PageMargins GetMarginsForPage(TDoc &doc, const TPageSetup &setup, int32_t pageIndex)
{
    PageMargins margins{setup.LeftMargin, setup.RightMargin};
    // The first section's setting decides for the whole document, while the margins come from
    // setup. Indexes count from 0, so margins of 1800 and 1440 become 1440 and 1800 on the second
    // page.
    if (doc.Sections().front()->PageSetup.MirrorMargins && pageIndex % 2 == 1)
        std::swap(margins.Left, margins.Right);
    return margins;
}

const ContentWidthMetrics &GetContentWidthMetrics(TDoc &doc)
{
    PageLayoutState &state = LayoutStateOf(doc);
    // The cached metrics depend on the window width in the wrapped draft view and on the sections
    // otherwise. ContentValid has to be cleared when these change, or the old values are returned.
    if (state.ContentValid)
        return state.Content;
    ContentWidthMetrics metrics;
    // A left area of 40 pixels gives a gap of 20 + 24 = 44 pixels, kept in twips.
    metrics.LeftGap = PixelsToTwips(draftLeftAreaWidth / 2 + kLeftGapPixels);
    if (doc.ViewMode() == vmDraftWrapped && doc.Window()) {
        metrics.WidestText = PixelsToTwips(doc.Window()->ClientWidth()) - 2 * metrics.LeftGap;
    } else {
        for (const TSection *section : doc.Sections())
            metrics.WidestText = std::max(metrics.WidestText, section->PageSetup.TextWidth);
    }
    metrics.WidestContent = metrics.WidestText;
    state.Content = metrics;
    state.ContentValid = true;
    return state.Content;
}

void ComputePageExtents(TDoc &doc)
{
    doc.UpdateSectionRanges();
    PageExtents extents;
    const TSection *previous = nullptr;
    for (const TSection *section : doc.Sections()) {
        // A section that follows one with a continuous BreakFlag doesn't count towards the page
        // size; the first section always does.
        if (!previous || previous->Format.BreakFlag != sbContinuous) {
            const TPageSetup &setup = section->PageSetup;
            extents.PageWidth = std::max(extents.PageWidth, setup.PageWidth);
            extents.PageHeight = std::max(extents.PageHeight, setup.PageHeight);
        }
        previous = section;
    }
    extents.PageWidthPixels = doc.TwipsToPixelsX(extents.PageWidth);
    extents.PageHeightPixels = doc.TwipsToPixelsY(extents.PageHeight);
    LayoutStateOf(doc).Extents = extents;
}

int32_t PagesPerRow(TDoc &doc)
{
    const PageLayoutState &state = LayoutStateOf(doc);
    const uint8_t mode = doc.ZoomMode();
    if (IsDraft(doc) || (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffOneColumnOfPages) ||
        (mode >= zmPageWidth && mode <= zmWholePage))
        return 1;
    if (mode == zmTwoPages)
        return 2;
    // Needs a window and current extents. With a spacing of 10 and pages of 400, a client width of
    // 1250 fits (1250 - 10) / 410 = 3 pages. The built page count caps this, so rows can widen as
    // layout goes on, and the lower bound of 1 keeps ArrangePages from dividing by zero.
    const int32_t fit = (doc.Window()->ClientWidth() - kPageSpacing) /
                        (state.Extents.PageWidthPixels + kPageSpacing);
    return std::max(std::min(state.PageCount(), fit), 1);
}

void ArrangePages(TDoc &doc)
{
    if (!doc.Window())
        return;
    PageLayoutState &state = LayoutStateOf(doc);
    const DocumentWindow &window = *doc.Window();
    // Comes first because PagesPerRow and the slot width read the extents in pixels.
    ComputePageExtents(doc);
    const ContentWidthMetrics &content = GetContentWidthMetrics(doc);
    state.PagesPerRow = PagesPerRow(doc);
    state.BookLayout = UsesBookLayout(doc);
    const int32_t slotWidth = state.Extents.PageWidthPixels + kPageSpacing;
    state.ViewWidth = IsDraft(doc) ? doc.TwipsToPixelsX(content.WidestContent + 2 * content.LeftGap)
                                   : slotWidth * state.PagesPerRow + kPageSpacing;
    state.ViewWidth = std::max(state.ViewWidth, window.ClientWidth());
    // Saved before it is overwritten: the old height limits the estimates and keeps the scroll
    // range from shrinking while layout is incomplete.
    const int32_t previousHeight = state.ViewHeight;
    // In the book layout slot 0 is page -1 and slot 1 is page 0, so page 0 stands on the right and
    // pages 1 and 2 share the next row.
    const int32_t shift = state.BookLayout ? 1 : 0;
    const bool compact = !IsDraft(doc) && IsCompactView(doc);
    const int32_t gap = IsDraft(doc) ? 0 : compact ? kCompactSpacing : kPageSpacing;
    state.RowTops.clear();
    state.Estimates.clear();
    state.ShownParts.clear();
    int32_t y = compact ? kCompactSpacing + 1 : kPageSpacing;
    int32_t rowHeight = 0;
    int32_t x = 0;
    for (int32_t slot = 0;; ++slot) {
        const int32_t page = slot - shift;
        // The lower bound of 1 gives page 0 a slot even when nothing is built yet.
        const bool past = page >= std::max(state.PageCount(), 1);
        // Estimated slots of no height (an empty draft page) would never reach the old height.
        if (past && (state.Complete || y > previousHeight || SlotHeight(doc, state, page) <= 0))
            break;
        if (slot % state.PagesPerRow == 0) {
            // y is the top of the current row, so it moves on by the finished row's height only
            // when the next row begins.
            if (slot > 0)
                y += rowHeight + gap;
            rowHeight = 0;
            x = RowStartX(doc, state);
            state.RowTops.push_back(y);
        }
        const int32_t h = SlotHeight(doc, state, page);
        // An empty page of the compact view (-2) takes back the spacing below it.
        rowHeight = slot % state.PagesPerRow == 0 ? h : std::max(rowHeight, h);
        PlaceSlot(doc, state, page, {x, y, x + state.Extents.PageWidthPixels, y + h});
        x += slotWidth;
    }
    state.ViewHeight = std::max(y + rowHeight + (compact ? kPageSpacing / 2 : kPageSpacing),
                                window.ClientHeight());
    if (!state.Complete)
        state.ViewHeight = std::max(state.ViewHeight, previousHeight);
    doc.Extent = {state.ViewWidth, state.ViewHeight};
    TPoint scroll = doc.ScrollPos();
    // If the view shrinks to 3000 pixels in a window 800 high, a scroll position of 2500 becomes
    // 2200.
    TPoint clamped = {
        std::clamp(scroll.x, 0, std::max(state.ViewWidth - window.ClientWidth(), 0)),
        std::clamp(scroll.y, 0, std::max(state.ViewHeight - window.ClientHeight(), 0))};
    if (clamped != scroll)
        doc.SetScrollPos(clamped);
}

TRect GetPageRect(TDoc &doc, int32_t page)
{
    PageLayoutState &state = LayoutStateOf(doc);
    if (page >= 0 && page < state.PageCount())
        return ShownPageRect(doc, *state.Pages[size_t(page)]);
    if (state.Estimates.empty())
        return {};
    // Pages beyond the estimates share the last one, and a negative page gets the first.
    const size_t slot = size_t(std::max(page - state.PageCount(), 0));
    return state.Estimates[std::min(slot, state.Estimates.size() - 1)];
}

namespace {

int32_t VisibleRow(const PageLayoutState &state, int32_t y)
{
    // RowTops must be ascending. With tops 10, 500 and 990, y 600 gives row 1 and y 5 gives -1.
    // Rows with equal tops, as empty compact pages produce, yield the last of them, the one with
    // something to show.
    auto after = std::upper_bound(state.RowTops.begin(), state.RowTops.end(), y);
    return after == state.RowTops.begin() ? -1 : int32_t(after - state.RowTops.begin()) - 1;
}

} // namespace

int32_t GetFirstVisiblePage(TDoc &doc)
{
    const PageLayoutState &state = LayoutStateOf(doc);
    const int32_t row = VisibleRow(state, doc.ScrollPos().y);
    if (row < 0)
        return 0;
    // With two pages per row in the book layout, row 1 starts at page 2 - 1 = 1; row 0 would give
    // -1 and is raised to 0.
    return std::max(row * state.PagesPerRow - (state.BookLayout ? 1 : 0), 0);
}

int32_t GetLastVisiblePage(TDoc &doc)
{
    const PageLayoutState &state = LayoutStateOf(doc);
    int32_t row = std::max(VisibleRow(state, doc.ScrollPos().y), 0);
    const int32_t bottom = doc.ScrollPos().y + (doc.Window() ? doc.Window()->ClientHeight() : 0);
    while (row + 1 < int32_t(state.RowTops.size()) && state.RowTops[size_t(row + 1)] < bottom)
        ++row;
    // Row 1 of a two-page book layout ends at page 4 - 1 - 1 = 2. The result isn't limited to the
    // built pages and may name an estimated slot or one beyond the last page.
    return (row + 1) * state.PagesPerRow - 1 - (state.BookLayout ? 1 : 0);
}

int32_t GetMainVisiblePage(TDoc &doc)
{
    const int32_t first = GetFirstVisiblePage(doc);
    const int32_t last = GetLastVisiblePage(doc);
    const int32_t top = doc.ScrollPos().y;
    const int32_t bottom = top + (doc.Window() ? doc.Window()->ClientHeight() : 0);
    int32_t best = first;
    int32_t bestDistance = INT32_MAX;
    for (int32_t page = first; page <= last; ++page) {
        const TRect rect = GetPageRect(doc, page);
        // The first page wholly inside the window wins at once. Otherwise the page whose edges lie
        // nearest to the window's is taken: for a window from 1000 to 1800, a page at 200 to 1300
        // scores 800 + 500 = 1300 and one at 1310 to 2410 scores 310 + 610 = 920, so the second is
        // chosen. On a tie the earlier page stays.
        if (rect.top >= top && rect.bottom <= bottom)
            return page;
        const int32_t distance = std::abs(rect.top - top) + std::abs(rect.bottom - bottom);
        if (distance < bestDistance) {
            best = page;
            bestDistance = distance;
        }
    }
    return best;
}
