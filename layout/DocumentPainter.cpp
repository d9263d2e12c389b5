/*
 * Paints the visible part of a document into a canvas. A DocumentPaint object narrows the area to
 * repaint, publishes its session, fills the background and paints page after page, paginating when
 * the view reaches pages not yet made. Line painting meanwhile collects highlight regions in the
 * session, and these are applied to the finished pixels at the end, after the spotlight. Only one
 * paint runs at a time, held by a DocumentPaintScope.
 */
#include "layout/DocumentPainter.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/view/DocumentWindow.h"
#include "foundation/Geometry.h"
#include "foundation/pictures/PixelCanvas.h"
#include "layout/BoxPainter.h"
#include "layout/DocumentPaintQueue.h"
#include "layout/DocumentPaintSession.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/PaintPalette.h"
#include "layout/PaintTarget.h"
#include "layout/Spotlight.h"
#include "layout/TPage.h"
#include "layout/lines/SelectionHighlight.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int32_t kFoundFrameWidth = 2;

TRect Intersection(TRect rect, const TRect &clip)
{
    IntersectRectInPlace(rect, clip);
    return rect;
}

// The line of the paragraph holding offset; nil when the paragraph has no placed line.
TLine *LineAt(TDoc &doc, const TTextPos &pos)
{
    TPar *par = doc.ParagraphAt(pos.Par);
    if (!par || par->Lines().empty())
        return nullptr;
    // Takes the first line that ends after the offset. With lines covering 0 to 9 and 10 to 19,
    // offset 10 belongs to the second; offset 20 lies past both and falls to the last line below.
    for (TLine *line : par->Lines())
        if (line && pos.Offset < line->StartOffset + line->Length)
            return line->Box ? line : nullptr;
    TLine *last = par->Lines().back();
    return last && last->Box ? last : nullptr;
}

// The box's top-left corner in window pixels.
TPoint WindowOrigin(TDoc &doc, const TBox &box)
{
    TPoint twips;
    const TBox *b = &box;
    // Sums twips up to the root and converts the sum once, so rounding does not add up level by
    // level. The root's own position is already in pixels.
    for (; b->Parent; b = b->Parent) {
        twips.x += b->Bounds.left;
        twips.y += b->Bounds.top;
    }
    const TPoint scroll = doc.ScrollPos();
    return {b->PixelBounds.left - scroll.x + doc.TwipsToPixelsX(twips.x),
            b->PixelBounds.top - scroll.y + doc.TwipsToPixelsY(twips.y)};
}

// Climbs to the enclosing column, or failing that to the box directly below the root. The root
// itself is returned only when it is the box passed in.
const TBox &ColumnOf(const TBox &box)
{
    const TBox *b = &box;
    while (b->Parent && b->Parent->Parent && !(b->Flags & kBoxColumn))
        b = b->Parent;
    return *b;
}

class DocumentPaint
{
public:
    DocumentPaint(TDoc &doc, PixelCanvas &canvas, const TCompoundFragment *fragment,
                  const platform::Region *update, const SpotlightView &spotlight)
        : doc_(doc), fragment_(fragment), spotlight_(spotlight), canvas_(canvas),
          callerClip_(canvas.ClipRect())
    {
        session_.Doc = &doc;
        area_ = {0, 0, doc.Window()->ClientWidth(), doc.Window()->ClientHeight()};
        // Pixel writes keep to one rectangle, so the paint covers the update's bounds:
        // every pixel it writes there is the document's own.
        if (update)
            IntersectRectInPlace(area_, update->Bounds());
        // For a client area of 800 by 600 and update bounds from (700, 500) to (900, 700), the
        // area becomes (700, 500) to (800, 600), then is cut to the caller's clip.
        IntersectRectInPlace(area_, callerClip_);
        update_ = platform::Region(area_);
        // The session points at a member of this object, so the object must stay in place while it
        // paints.
        session_.Update = &update_;
        session_.CollectsBlit = fragment != nullptr;
    }

    void Run();

private:
    bool Draft() const { return doc_.ViewMode() != vmPrintLayout; }
    // With the spotlight on, even a fragment paint fills the background and draws page borders as
    // a full paint does.
    bool WholeWindow() const { return !fragment_ || spotlight_.On; }
    void FillBackground();
    void PaintPages();
    bool PaintPage(int32_t index);
    void ApplyHighlights();
    void ApplySpotlightEffect();

    TDoc &doc_;
    const TCompoundFragment *fragment_;
    SpotlightView spotlight_;
    PixelCanvas &canvas_;
    TRect callerClip_;
    DocumentPaintSession session_;
    platform::Region update_;
    TRect area_;
    bool applies_[kHighlightKindCount] = {};
    bool pageFilled_ = false; // the background fill used the page colour
};

void DocumentPaint::Run()
{
    canvas_.SetClipRect(area_);
    for (int32_t kind = 0; kind < kHighlightKindCount; ++kind)
        applies_[kind] = BeginPaintWithAltSelection(session_, kind);
    // Must be set before the pages are painted: line painting finds its ranges and update region
    // through the current session. It is cleared again before Run returns.
    SetCurrentPaintSession(&session_);
    FillBackground();
    canvas_.DC().SetClipRegion(update_);
    PaintPages();
    if (!doc_.StateFlag(sfOutsideWindow)) {
        if (spotlight_.On)
            ApplySpotlightEffect();
        ApplyHighlights();
    }
    canvas_.DC().RemoveClip();
    SetCurrentPaintSession(nullptr);
    canvas_.SetClipRect(callerClip_);
}

void DocumentPaint::FillBackground()
{
    const uint32_t page = GetPaintPalette().PaletteColor(csPageBackground);
    const uint32_t desk = GetPaintPalette().PaletteColor(csInterpageSpace);
    // A fragment paint in print layout fills nothing here. pageFilled_ then stays false, and
    // PaintPage fills each page's shown part itself.
    if (WholeWindow()) {
        pageFilled_ = Draft();
        canvas_.FillRect(area_, pageFilled_ ? page : desk);
    } else if (Draft()) {
        pageFilled_ = true;
        canvas_.FillRect(area_, page);
    }
}

// From the first visible page to the last, paginating as far as they need.
void DocumentPaint::PaintPages()
{
    int32_t last = GetLastVisiblePage(doc_);
    for (int32_t index = GetFirstVisiblePage(doc_); index <= last; ++index) {
        if (index >= PageCount(doc_)) {
            if (LayoutStateOf(doc_).Complete)
                break;
            // With three pages made and page 3 wanted, this asks for page 3 alone. The pages are
            // then arranged anew, so the last visible page is read again; if still no page
            // appears, the loop ends.
            Paginate(doc_, PageCount(doc_), index);
            ArrangePages(doc_);
            last = GetLastVisiblePage(doc_);
            if (index >= PageCount(doc_))
                break;
        }
        if (!PaintPage(index))
            break;
    }
}

bool DocumentPaint::PaintPage(int32_t index)
{
    TPage *page = PageAt(doc_, index);
    if (!page)
        return false;
    const TPoint scroll = doc_.ScrollPos();
    TRect rect = page->PixelBounds;
    rect = {rect.left - scroll.x, rect.top - scroll.y, rect.right - scroll.x,
            rect.bottom - scroll.y};
    // With white space hidden only a part of the page shows; the rest overlaps its
    // neighbours and stays unpainted.
    TRect shown = ShownPageRect(doc_, *page);
    shown = {shown.left - scroll.x, shown.top - scroll.y, shown.right - scroll.x,
             shown.bottom - scroll.y};
    // A page with nothing to show is skipped, yet true keeps the loop going. False is returned
    // only when the page does not exist.
    if (shown.bottom <= shown.top)
        return true;
    const bool clipped = shown != rect;
    if (!pageFilled_)
        canvas_.FillRect(shown, GetPaintPalette().PaletteColor(csPageBackground));
    platform::Region clip;
    const bool hadClip = clipped && canvas_.DC().GetClipRegion(clip);
    if (clipped) {
        platform::Region area(shown);
        // The page's clip is cut with the one already set, so painting stays inside the update
        // area. The former clip is put back afterwards for the next page.
        if (hadClip)
            area.Intersect(clip);
        canvas_.DC().SetClipRegion(area);
    }
    // The origin is that of the full page, not of the shown part. With the page top at -100 and
    // the shown top at 0, the content keeps its place and the clip hides the first 100 pixels.
    PaintBox(*page, canvas_.DC(), rect.left, fragment_, rect.top);
    if (hadClip)
        canvas_.DC().SetClipRegion(clip);
    else if (clipped)
        canvas_.DC().RemoveClip();
    rect = shown;
    if (!Draft() && WholeWindow()) {
        const int32_t u = UILineThickness();
        // The border lies one line thickness outside the shown part, so it covers no page content.
        canvas_.FrameRectThick({rect.left - u, rect.top - u, rect.right + u, rect.bottom + u},
                               GetPaintPalette().PaletteColor(csPageBorder));
    }
    return true;
}

void DocumentPaint::ApplyHighlights()
{
    QImage &image = canvas_.Image();
    const uint32_t selection = GetPaintPalette().PaletteColor(csSelection);
    for (int32_t kind = 0; kind < kHighlightKindCount; ++kind) {
        if (!applies_[kind])
            continue;
        platform::Region &region = session_.HighlightRegions[size_t(kind)];
        // Hover frames join the selection's region and get the same highlight.
        if (kind == hkSelection)
            region.Unite(session_.HoverFrames);
        const uint32_t base = HighlightBaseColor(selection, kind);
        for (const TRect &rect : region.Rects())
            ApplyHighlight(image, Intersection(rect, area_), kind, base, doc_.ScrollPos());
    }
    if (GetPaintTarget().View(doc_).FoundTextShowing && !session_.HighlightRegions[0].IsEmpty())
        canvas_.DC().FrameRegion(session_.HighlightRegions[0],
                                 GetPaintPalette().PaletteColor(csRulerNewTab), kFoundFrameWidth,
                                 kFoundFrameWidth);
}

void DocumentPaint::ApplySpotlightEffect()
{
    if (!SpotlightDarkens(spotlight_.Bits))
        return;
    const TRect bright =
        GrowToMinimumHeight(SpotlightRect(doc_, spotlight_.Range), spotlight_.MinHeight);
    if (bright.IsEmpty())
        return;
    // A fragment paint limits the effect to the bounds of the bands just painted, cut to the paint
    // area.
    const TRect area = fragment_ ? Intersection(session_.Blit.Bounds(), area_) : area_;
    ApplySpotlight(canvas_.Image(), area, bright, spotlight_.Bits);
}

} // namespace

bool PaintDocument(TDoc &doc, PixelCanvas &canvas, const TCompoundFragment *fragment,
                   const platform::Region *update, const SpotlightView &spotlight)
{
    if (!doc.Window())
        return false;
    const DocumentPaintScope scope;
    if (!scope.Owns())
        return false;
    // This temporary object is gone at the end of the statement, before scope ends and starts
    // queued paints, so each of those sets up a session of its own.
    DocumentPaint(doc, canvas, fragment, update, spotlight).Run();
    return true;
}

// Spans from the start line's column to the end line's, and from the top of the first line to the
// bottom of the last, in window pixels. An empty rectangle means there is nothing to light, and
// the caller then darkens nothing.
TRect SpotlightRect(TDoc &doc, const TTextRange &range)
{
    TLine *first = LineAt(doc, range.Start);
    TLine *last = LineAt(doc, range.End);
    if (!first || !last)
        return {};
    const TBox &startColumn = ColumnOf(*first->Box);
    const TBox &endColumn = ColumnOf(*last->Box);
    // Two different columns of the same story have no single rectangle between them that fits the
    // text; columns of different stories go on.
    if (&startColumn != &endColumn && startColumn.Story == endColumn.Story)
        return {};
    const TPoint left = WindowOrigin(doc, startColumn);
    const TPoint right = WindowOrigin(doc, endColumn);
    const TPoint firstBox = WindowOrigin(doc, *first->Box);
    const TPoint lastBox = WindowOrigin(doc, *last->Box);
    TRect bright;
    bright.left = left.x - 1;
    bright.right = right.x + doc.TwipsToPixelsX(endColumn.Width());
    // Line positions count from inside the box's top margin, so the margin is added before
    // converting. If margin and Top come to 10 pixels and the box starts at 200, the top is 209,
    // one pixel above the line.
    bright.top = firstBox.y + doc.TwipsToPixelsY(first->Box->InnerMargins.top + first->Top) - 1;
    bright.bottom =
        lastBox.y + doc.TwipsToPixelsY(last->Box->InnerMargins.top + last->Top + last->Height) + 1;
    // Outside print layout the lit band runs across the window, whatever the column's width.
    if (doc.ViewMode() != vmPrintLayout && doc.Window()) {
        bright.left = 0;
        bright.right = doc.Window()->ClientWidth() - 1;
    }
    return bright;
}
