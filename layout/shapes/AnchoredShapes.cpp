// Placing the floating shapes anchored in a line when the line is placed: their rectangle
// on the page from their position properties (or from the user's drag), kept on the page.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/shapes/TShape.h"
#include "layout/PageArrangement.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>
#include <optional>

namespace {

// The flag counts on the box itself or on any box around it.
bool InBottomAnchoredBox(const TBox &box)
{
    for (const TBox *b = &box; b; b = b->Parent)
        if (b->Flags & kBoxBottomAnchored)
            return true;
    return false;
}

// Gives the top of the paragraph's first line in this box, which need not be its first line
// overall; the given line's own top serves when the box does not list the paragraph yet.
int32_t FirstLineTopOfPar(const TBox &box, const TLine &line)
{
    for (const TLine *l : box.Lines)
        if (l && l->Par == line.Par)
            return l->Top;
    return line.Top;
}

// Moved back by what reaches over one side, never so far that it crosses the other.
void KeepBetween(int32_t &low, int32_t &high, int32_t limit)
{
    // With limit 100, 80 to 130 moves back by 30 to 50 to 100, but 10 to 130 only by 10, to 0 to
    // 120: what is too large starts at 0 and reaches over the far side. Likewise -10 to 50 becomes
    // 0 to 60.
    int32_t shift = 0;
    if (high > limit)
        shift = -std::min(high - limit, std::max(low, 0));
    else if (low < 0)
        shift = std::min(-low, std::max(limit - high, 0));
    low += shift;
    high += shift;
}

// An all-zero rectangle stands for no drag.
bool IsDragged(const TRect &rect)
{
    return rect != TRect{};
}

// The rectangle from the properties, with what the user dragged taken over and written
// back as stored offsets.
TRect PositionShape(TShape &shape, const PlacementFrame &frame)
{
    TRect placed = shape.ComputePlacement(shape.Props.Rect, frame, shape.Props);
    const TRect dragged = shape.DraggedRect;
    if (!IsDragged(dragged))
        return placed;
    // The axes are independent: equal left and right mean no horizontal drag, and the placement
    // computed from the properties stands there.
    if (dragged.left != dragged.right) {
        placed.left = dragged.left;
        placed.right = dragged.right;
    }
    if (dragged.top != dragged.bottom) {
        placed.top = dragged.top;
        placed.bottom = dragged.bottom;
    }
    ShapeRect stored;
    // The conversion yields all four offsets, but only those of a dragged axis are stored, so a
    // purely vertical drag leaves the horizontal properties as they were.
    TShape::RectToRelativePosition(placed, frame, stored, shape.Props);
    if (dragged.left != dragged.right) {
        shape.Props.Rect.Left = stored.Left;
        shape.Props.Rect.Right = stored.Right;
    }
    if (dragged.top != dragged.bottom) {
        shape.Props.Rect.Top = stored.Top;
        shape.Props.Rect.Bottom = stored.Bottom;
    }
    return placed;
}

void MoveBelowOverlaps(TRect &rect, const TDoc &doc, const TPage &page)
{
    // Moving below one shape can bring the rectangle onto another that was already passed, so the
    // list is walked again until nothing moves. The bound on the passes ends the loop in any case.
    // The shape being placed is not in the list yet and cannot collide with itself.
    for (size_t pass = 0; pass <= page.Shapes.size(); ++pass) {
        bool moved = false;
        for (ObjectHandle handle : page.Shapes) {
            const TShape *other = doc.Shape(handle);
            if (other && RectsOverlap(rect, other->PlacedRect)) {
                const int32_t down = other->PlacedRect.bottom - rect.top;
                rect.top += down;
                rect.bottom += down;
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

bool HoldsAnchorLine(const TBox &box, const TShape &shape)
{
    for (const TLine *line : box.Lines)
        if (line && line->Par == shape.AnchorPar && shape.AnchorOffset >= line->StartOffset &&
            shape.AnchorOffset < line->StartOffset + line->Length)
            return true;
    // Lines may sit in nested boxes, so the search goes down through all children.
    return std::any_of(box.Children.begin(), box.Children.end(),
                       [&shape](const TBox *child) { return HoldsAnchorLine(*child, shape); });
}

// Header and footer text keeps no lines between paints, so a shape anchored in the page's
// header or footer stays with the page without them.
bool AnchoredInHeaderFooterOf(TPage &page, const TShape &shape)
{
    if (shape.Layer != kShapeLayerHeaderFooter || !shape.AnchorPar)
        return false;
    // The shape belongs here when its paragraph lies within the range of the page's header or
    // footer field, both ends included.
    const int32_t par = shape.AnchorPar->GetIndex();
    for (ObjectHandle field : {page.HeaderField, page.FooterField}) {
        TTextRange range;
        if (field != kNoHandle && GetFieldRange(*page.Doc, field, range) &&
            par >= range.Start.Par && par <= range.End.Par)
            return true;
    }
    return false;
}

} // namespace

PlacementFrame MakePlacementFrame(TBox &box, const TLine &line)
{
    TPage &page = box.RootPage();
    TDoc &doc = *box.Doc;
    const TPar &par = *line.Par;
    // A page without a section of its own takes the setup of the section the line's paragraph is
    // in.
    const TPageSetup &setup =
        page.Section ? page.Section->PageSetup : doc.PageSetupSectionOf(par.GetIndex())->PageSetup;
    const PageMargins margins = GetMarginsForPage(doc, setup, page.Index);
    PlacementFrame f;
    f.PageIndex = page.Index;
    f.PageWidth = page.Width();
    f.PageHeight = page.Height();
    f.MarginLeft = margins.Left;
    f.MarginRight = margins.Right;
    f.MarginTop = setup.TopMargin;
    f.MarginBottom = setup.BottomMargin;
    f.TextWidth = setup.TextWidth;
    f.BodyTop = page.GetBodyTop();
    f.BodyBottom = page.GetBodyBottom();
    f.BoxWidth = box.Width();
    f.InsetLeft = box.InnerMargins.left;
    f.InsetTop = box.InnerMargins.top;
    f.InsetRight = box.InnerMargins.right;
    // TextAreaOrigin gives the corner of the text area; taking off the inner margins yields the
    // box's own corner, by which shapes in tables are later shifted.
    const TPoint origin = TextAreaOrigin(box);
    f.ChainLeft = origin.x - box.InnerMargins.left;
    f.ChainTop = origin.y - box.InnerMargins.top;
    f.InHeaderFooter = box.Story == spHeadersFooters;
    f.InBottomAnchoredBox = InBottomAnchoredBox(box);
    f.InTable = par.Attrs().InTable;
    f.ParLeftIndent = par.Attrs().LeftIndent;
    f.ParRightIndent = par.Attrs().RightIndent;
    f.ParTop = FirstLineTopOfPar(box, line);
    f.ViewMode = uint8_t(doc.ViewMode());
    f.WindowTextWidth = box.InnerWidth();
    return f;
}

bool PlaceAnchoredShapes(TBox &box, const TLine &line)
{
    TPar &par = *line.Par;
    if (!(par.Flags() & kParHasShapeFields))
        return false;
    TDoc &doc = *box.Doc;
    TPage &page = box.RootPage();
    bool placed = false;
    std::optional<PlacementFrame> made; // one per line, made for its first shape
    for (ObjectHandle handle : par.ShapeFields()) {
        // A line takes the anchors from its start up to, not including, its end: start 10 and
        // length 5 take 10 to 14, so neighbouring lines never share one. A shape already in the
        // page's list is skipped, so placing it anew requires taking it off that list first.
        TShape *shape = doc.Shape(handle);
        if (!shape || shape->Props.WrapKind == kWrapInline || (shape->Flags & kShapeRemoved) ||
            shape->AnchorOffset < line.StartOffset ||
            shape->AnchorOffset >= line.StartOffset + line.Length ||
            std::find(page.Shapes.begin(), page.Shapes.end(), handle) != page.Shapes.end())
            continue;
        if (!made)
            made = MakePlacementFrame(box, line);
        const PlacementFrame &frame = *made;
        // Reads the user's drag and may rewrite the stored offsets, so it runs before the
        // corrections below, which change only the placed rectangle and not the properties.
        TRect rect = PositionShape(*shape, frame);
        if (frame.ViewMode != vmPrintLayout)
            MoveBelowOverlaps(rect, doc, page);
        // Cell coordinates must be limited before the shift to the page, because box.Width() is a
        // limit measured from the cell's own edge. Only the horizontal direction is limited here.
        if (frame.InTable) {
            // Placed in the cell's own coordinates; kept within the cell, then on the page.
            KeepBetween(rect.left, rect.right, box.Width());
            rect = OffsetRect(rect, frame.ChainLeft, frame.ChainTop);
        } else {
            KeepBetween(rect.left, rect.right, frame.PageWidth);
            // In a bottom-anchored box the vertical position is left as computed, even where it
            // reaches over the page.
            if (!frame.InBottomAnchoredBox)
                KeepBetween(rect.top, rect.bottom, frame.PageHeight);
        }
        // The wrap region is dropped only when the size changes; a shape that merely moved keeps
        // it.
        if (rect.Width() != shape->PlacedRect.Width() ||
            rect.Height() != shape->PlacedRect.Height())
            shape->DropWrapRegion();
        shape->PlacedRect = rect;
        shape->AnchorLineStart = line.StartOffset;
        shape->Page = &page;
        shape->ParIndex = par.GetIndex();
        // The box is remembered only for shapes in tables and in headers or footers; for others
        // the pointer is cleared, so none is left from an earlier placement.
        shape->PlacingBox = frame.InTable || frame.InHeaderFooter ? &box : nullptr;
        // From here on the shape counts as placed: later lines skip it, and outside print layout
        // later shapes are moved below it.
        page.Shapes.push_back(handle);
        placed = true;
    }
    return placed;
}

void DropShapesAnchoredElsewhere(TPage &page)
{
    std::erase_if(page.Shapes, [&page](ObjectHandle handle) {
        TShape *shape = page.Doc->Shape(handle);
        // A handle that no longer leads to a shape stays in the list, as does a shape whose anchor
        // character is still on the page.
        if (!shape || HoldsAnchorLine(page, *shape) || AnchoredInHeaderFooterOf(page, *shape))
            return false;
        // The shape may have been placed on another page meanwhile; its pointer is cleared only
        // while it still names this one.
        if (shape->Page == &page)
            shape->Page = nullptr;
        return true;
    });
}
