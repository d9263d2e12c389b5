/*
 * Paints one layout box and, by recursion, everything inside it: a page, column, table, cell or
 * block of lines. PaintBox builds a short-lived BoxPaint for the box; its Run works out the pixel
 * rectangle, narrows the clip, paints the contents and marks, then restores the clip. Children go
 * back through PaintBox with their own origin, so clips nest and each level sees only its parent's
 * area. Coordinates are stored in twips relative to the parent and turned into pixels here. A
 * non-null fragment limits line painting to what it touches, and the current paint session
 * supplies the update region and collects blit areas and hover frames.
 */
#include "layout/BoxPainter.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/DocumentTextHiding.h"
#include "embedded/UITextIds.h"
#include "foundation/Geometry.h"
#include "foundation/PrinterMinMargins.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/PixelCanvas.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/DocumentPaintSession.h"
#include "layout/HeaderFooterLabels.h"
#include "layout/PageArrangement.h"
#include "layout/PageHeadersFooters.h"
#include "layout/PaintPalette.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/AnchorMarker.h"
#include "layout/shapes/ShapePainter.h"
#include "layout/tables/TTableBox.h"
#include "layout/tables/TableBorders.h"
#include "layout/tables/TableHoverFeedback.h"
#include "platform/DeviceContext.h"
#include "platform/MulDiv.h"
#include "platform/Region.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontHandle.h"

#include <algorithm>

namespace {

constexpr uint32_t kViewFlagPageMarginBorders = 0x20; // "View" "Flags"
constexpr int32_t kMarginBorderPattern = 3;
constexpr int32_t kHeavyMarginBorderPattern = 4;
// General "FlagsDOff": heavier page margin borders.
constexpr uint32_t kFlagsDOffHeavierMarginBorders = 0x4;
// At 1440 twips to the inch this is 2 inches, and it is an upper limit: PaintNoteSeparator
// shortens the line in a narrower notes box.
constexpr int32_t kNoteSeparatorLength = 2880;  // twips
constexpr int32_t kNoteSeparatorThickness = 16; // twips
constexpr int32_t kLinesBandOverhang = 3;       // pixels below a repainted line
constexpr int32_t kLabelPoints = 8;
constexpr uint32_t kGridlineGrey = 0x808080;
constexpr int32_t kGridlinePattern = 2;
constexpr int32_t kGridlineTwips = 10;
constexpr uint32_t kFeedbackRed = 0x0000FF; // 0x00BBGGRR

// The dashes of page margin borders and of the header/footer editing lines.
int32_t MarginBorderPattern()
{
    return (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffHeavierMarginBorders)
               ? kHeavyMarginBorderPattern
               : kMarginBorderPattern;
}

// A channel of the margin tint's corners: a little off the band colour.
uint32_t CornerShade(uint32_t color)
{
    // White stays white, so a white tint gets no visible corners. Otherwise each channel moves by
    // 4 towards the middle, which cannot leave 0 to 255: 0xF0 becomes 0xEC and 0x10 becomes 0x14.
    if ((color & 0xFFFFFF) == 0xFFFFFF)
        return color;
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t c = int32_t(color >> shift & 0xFF);
        result |= uint32_t(c >= 64 ? c - 4 : c + 4) << shift;
    }
    return result;
}

// State for painting a single box once. The constructor only gathers it; rect_ and the saved clips
// are filled in by Run, so the painting methods depend on being called from there.
class BoxPaint
{
public:
    BoxPaint(TBox &box, platform::DeviceContext &dc, int32_t x, const TCompoundFragment *fragment,
             int32_t y)
        : box_(box), doc_(*box.Doc), dc_(dc), palette_(GetPaintPalette()), fragment_(fragment),
          x_(x), y_(y), session_(CurrentPaintSession()), canvas_(CanvasDrawingWith(dc))
    {
        // A session opened for another document has an update region and lists that do not apply
        // to this one, so the box is painted as if there were no session.
        if (session_ && session_->Doc != &doc_)
            session_ = nullptr;
    }

    void Run();

private:
    int32_t Px(int32_t twips) const { return doc_.TwipsToPixelsX(twips); }
    int32_t Py(int32_t twips) const { return doc_.TwipsToPixelsY(twips); }
    bool Preview() const { return doc_.StateFlag(sfOutsideWindow); }
    bool Draft() const { return doc_.ViewMode() != vmPrintLayout; }
    bool EditingHeaderFooter() const { return doc_.EditedHeaderFooter != kNoHandle; }
    uint32_t Palette(TColorSchemeSlot slot) const { return palette_.PaletteColor(slot); }
    // Reads page.Section without a check, so a caller must have made sure that the page has a
    // section.
    const TPageSetup &Setup(const TPage &page) const
    {
        return doc_.PageSetupSectionOf(page.Section->FirstPar)->PageSetup;
    }

    void Fill(const TRect &rect, uint32_t color);
    void DashedH(int32_t x1, int32_t x2, int32_t y, uint32_t color, int32_t pattern);
    void DashedV(int32_t x, int32_t y1, int32_t y2, uint32_t color, int32_t pattern);
    void AddToBlit(const TRect &rect);

    void Clip(const TRect &c);
    TRect PrintableArea(const TPage &page) const;
    void RestoreClip();

    void PaintMarginTint(TPage &page);
    void PaintContents();
    void PaintLinesOfFragment();
    void PaintChild(TBox &child, const TCompoundFragment *fragment);
    void PaintCellBackground();
    void PaintTable(TTableBox &table);
    std::vector<PlacedCell> BorrowedHeaderCells(const TTableBox &table) const;
    void PaintTableBorders(const TTableBox &table, const std::vector<PlacedCell> &cells);
    void PaintPageChildren(TPage &page);
    void PaintHeaderFooter(TPage &page, TBox &box);
    void PaintNoteSeparator();
    void PaintColumnLines();
    void PaintPageDecorations(TPage &page);
    void PaintMarginBorders(TPage &page);
    void PaintEditingLabels(TPage &page);
    void PaintLabel(TPage &page, TBox &box, bool footer, int32_t textLeft, int32_t textRight);

    TBox &box_;
    TDoc &doc_;
    platform::DeviceContext &dc_;
    const PaintPalette &palette_;
    // Null means that every line is painted; otherwise it picks the lines in PaintLinesOfFragment
    // and is handed down to the children.
    const TCompoundFragment *fragment_;
    int32_t x_;
    int32_t y_;
    DocumentPaintSession *session_;
    PixelCanvas *canvas_; // direct pixel writes, when dc draws on a canvas
    TRect rect_;
    // Holds a usable region only while hadDcClip_ is true; without a previous clip RestoreClip
    // removes the clip instead of setting this one.
    platform::Region savedDcClip_;
    bool hadDcClip_ = false;
    TRect savedCanvasClip_;
};

// The early returns all come before Clip, so they leave no clip to undo. Anything added between
// Clip and RestoreClip must not return early, or the narrowed clip would stay in force for the
// boxes painted next.
void BoxPaint::Run()
{
    if (box_.Flags & kBoxMergedContinuation)
        return;
    rect_ = {x_, y_, x_ + Px(box_.Width()), y_ + Py(box_.Height())};
    // Needs rect_, which is why the rectangle is computed first. Skipping a box here skips its
    // whole subtree, since children are reached only through PaintContents.
    if (!Preview() && session_ && session_->Update && !session_->Update->Intersects(rect_))
        return;
    // With the document text hidden while a header or footer is edited, a page shows only
    // its header and footer areas.
    if (!Preview() && box_.Parent && EditingHeaderFooter() &&
        doc_.StateFlag(sfDocumentTextHidden) && box_.Story != spHeadersFooters)
        return;
    // A box without a parent is a page; the cast, here and in PaintContents, rests on that rule
    // alone.
    TPage *page = box_.Parent ? nullptr : static_cast<TPage *>(&box_);
    // Filled before Clip, so in print preview the tint may cover the whole page while the contents
    // are cut to the printable area. It also has to come before the contents, which are drawn over
    // it.
    if (page && !Preview() && !Draft() && !page->IsEmpty())
        PaintMarginTint(*page);
    Clip(page && page->Section && doc_.PrintPreview() ? PrintableArea(*page) : rect_);
    PaintContents();
    PaintNoteSeparator();
    if (box_.ColumnLineBottom > 0)
        PaintColumnLines();
    // Marks and handles come after the contents so that they lie on top, and before RestoreClip so
    // that they stay within the page.
    if (page && !Preview()) {
        PaintPageDecorations(*page);
        PaintSelectedShapeHandles(*page, dc_, x_, y_);
        PaintWrapPolygon(*page, dc_, x_, y_);
        TRect marker;
        // The marker rectangle is relative to the page and is moved to the page's origin on the
        // device before painting.
        if (GetLineMarkerRect(*page, marker))
            PaintAnchorMarker(dc_, OffsetRect(marker, x_, y_));
    }
    RestoreClip();
}

// Print preview shows nothing the default printer could not print.
TRect BoxPaint::PrintableArea(const TPage &page) const
{
    const TPageSetup &setup = Setup(page);
    const TRect border = GetPrinterMinMargins(setup.PageWidth, setup.PageHeight, setup.Orientation);
    return {rect_.left + Px(border.left), rect_.top + Py(border.top),
            rect_.right - Px(border.right), rect_.bottom - Py(border.bottom)};
}

void BoxPaint::Fill(const TRect &rect, uint32_t color)
{
    // Callers rely on this check: bands and corners that shrink to nothing are passed in without a
    // test of their own.
    if (rect.IsEmpty())
        return;
    if (canvas_)
        canvas_->FillRect(rect, color);
    else
        dc_.FillRect(rect, color);
}

// Both x1 and x2 are pixels of the line, so callers pass right - 1. The canvas gets x2 as it is,
// while the device context gets x2 + 1 because its line stops short of the end point. The dash
// pattern applies only on the canvas; the device context uses a dotted pen.
void BoxPaint::DashedH(int32_t x1, int32_t x2, int32_t y, uint32_t color, int32_t pattern)
{
    if (canvas_) {
        canvas_->DrawDashedHLine(x1, x2, pattern, color, y);
        return;
    }
    dc_.SetPen({platform::PenStyle::Dot, 1, color, {}});
    dc_.MoveTo(x1, y);
    dc_.LineTo(x2 + 1, y);
}

void BoxPaint::DashedV(int32_t x, int32_t y1, int32_t y2, uint32_t color, int32_t pattern)
{
    if (canvas_) {
        canvas_->DrawDashedVLine(x, y1, y2, pattern, color);
        return;
    }
    dc_.SetPen({platform::PenStyle::Dot, 1, color, {}});
    dc_.MoveTo(x, y1);
    dc_.LineTo(x, y2 + 1);
}

// Does nothing unless the session is collecting, so painting code can report its areas without
// asking first.
void BoxPaint::AddToBlit(const TRect &rect)
{
    if (session_ && session_->CollectsBlit && !rect.IsEmpty())
        session_->Blit.Unite(platform::Region(rect));
}

// The DC clip and the canvas's clip rectangle narrowed to c for the box's drawing.
void BoxPaint::Clip(const TRect &c)
{
    // The old clip is saved and then intersected with the new one, never replaced by it; otherwise
    // a child larger than its parent could draw outside the parent. The canvas keeps a separate
    // clip rectangle, as its pixel writes do not go through the device context's region.
    hadDcClip_ = dc_.GetClipRegion(savedDcClip_);
    platform::Region clip(c);
    if (hadDcClip_)
        clip.Intersect(savedDcClip_);
    dc_.SetClipRegion(clip);
    if (canvas_) {
        savedCanvasClip_ = canvas_->ClipRect();
        TRect narrowed = c;
        IntersectRectInPlace(narrowed, savedCanvasClip_);
        canvas_->SetClipRect(narrowed);
    }
}

void BoxPaint::RestoreClip()
{
    if (canvas_)
        canvas_->SetClipRect(savedCanvasClip_);
    if (hadDcClip_)
        dc_.SetClipRegion(savedDcClip_);
    else
        dc_.RemoveClip();
}

// The bands around the text area in the page-margin colour, the corners a shade off.
void BoxPaint::PaintMarginTint(TPage &page)
{
    // A tint equal to the page background would not show, so the work is skipped. The section test
    // also protects the Setup call below.
    const uint32_t tint = Palette(csPageMargin);
    if (tint == Palette(csPageBackground) || !page.Section)
        return;
    const TPageSetup &setup = Setup(page);
    const PageMargins margins = GetMarginsForPage(doc_, setup, page.Index);
    // A header or footer box that reaches into the page moves the edge of the text area, so its
    // bounds win over the margins of the page setup.
    int32_t bodyTop = page.HeaderBox ? page.HeaderBox->Bounds.bottom : setup.TopMargin;
    int32_t bodyBottom =
        page.FooterBox ? page.FooterBox->Bounds.top : setup.PageHeight - setup.BottomMargin;
    // The body then spans the full page height: top equals rect_.top and bottom equals
    // rect_.bottom, the upper and lower bands and all four corners are empty, and only the left
    // and right bands are filled.
    if (EditingHeaderFooter() || IsCompactView(doc_)) {
        bodyTop = 0;
        bodyBottom = page.Height();
    }
    const int32_t left = x_ + Px(margins.Left);
    const int32_t right = x_ + Px(page.Width() - margins.Right);
    const int32_t top = y_ + Py(bodyTop);
    const int32_t bottom = y_ + Py(bodyBottom);
    Fill({left, rect_.top, right, top}, tint);
    Fill({left, bottom, right, rect_.bottom}, tint);
    Fill({rect_.left, top, left, bottom}, tint);
    Fill({right, top, rect_.right, bottom}, tint);
    const uint32_t corner = CornerShade(tint);
    Fill({rect_.left, rect_.top, left, top}, corner);
    Fill({right, rect_.top, rect_.right, top}, corner);
    Fill({rect_.left, bottom, left, rect_.bottom}, corner);
    Fill({right, bottom, rect_.right, rect_.bottom}, corner);
}

void BoxPaint::PaintContents()
{
    if (box_.Flags & kBoxHoldsLines) {
        // Lines are painted before the child boxes in both branches, so a child box covers the
        // lines of its parent where they overlap.
        if (fragment_) {
            PaintLinesOfFragment();
            for (TBox *child : box_.Children)
                PaintChild(*child, fragment_);
        } else {
            PaintBoxLines(box_, dc_, x_, y_);
            for (TBox *child : box_.Children)
                PaintChild(*child, nullptr);
        }
        return;
    }
    if (!box_.Parent) {
        PaintPageChildren(static_cast<TPage &>(box_));
        return;
    }
    // The background goes first because the cell's children are painted over it.
    if (box_.Kind == bkCell)
        PaintCellBackground();
    if (box_.Kind == bkTable) {
        PaintTable(static_cast<TTableBox &>(box_));
        return;
    }
    for (TBox *child : box_.Children)
        PaintChild(*child, fragment_);
}

// The lines touching the fragment's ranges (every line when the box has child boxes),
// each band painted noted for the blit.
void BoxPaint::PaintLinesOfFragment()
{
    std::vector<int32_t> listed;
    const int32_t innerTop = y_ + Py(box_.InnerMargins.top);
    const int32_t innerBottom = y_ + Py(box_.Height() - box_.InnerMargins.bottom);
    // The last non-null line before the current one, whether or not it was listed. The band for
    // the blit starts at its top, so it takes in the line above as well.
    const TLine *previous = nullptr;
    for (size_t i = 0; i < box_.Lines.size(); ++i) {
        const TLine *line = box_.Lines[i];
        if (!line)
            continue;
        int32_t first = 0;
        int32_t last = 0;
        if (box_.Children.empty() && !line->FindSelectedRanges(*fragment_, first, last)) {
            previous = line;
            continue;
        }
        listed.push_back(int32_t(i));
        const int32_t top = innerTop + Py((previous ? previous : line)->Top);
        const int32_t bottom =
            std::min(innerBottom, innerTop + Py(line->Top + line->Height) + kLinesBandOverhang);
        AddToBlit({rect_.left, top, rect_.right, bottom});
        previous = line;
    }
    // The address is passed even when the list is empty: an empty list paints no line, whereas a
    // null pointer would paint all of them.
    PaintBoxLines(box_, dc_, x_, y_, &listed);
}

void BoxPaint::PaintChild(TBox &child, const TCompoundFragment *fragment)
{
    PaintBox(child, dc_, x_ + Px(child.Bounds.left), fragment, y_ + Py(child.Bounds.top));
}

void BoxPaint::PaintCellBackground()
{
    // Row-end boxes get no background even when their cell has one, and the mask drops the top
    // byte so that only the colour channels reach Fill.
    const TTableCell *cell = static_cast<TCellBox &>(box_).Cell();
    if (!cell || cell->Background == kNoCellBackground || (box_.Flags & kBoxRowEnd))
        return;
    Fill(rect_, uint32_t(cell->Background) & 0xFFFFFF);
}

// The header-row cells of the part where the table starts, shown again at the top of a
// part that continues it.
std::vector<PlacedCell> BoxPaint::BorrowedHeaderCells(const TTableBox &table) const
{
    // Empty when the table has no header rows or does not continue an earlier part. The cells
    // still belong to the first part and are only pointed to, so the result must not outlive that
    // part's layout.
    std::vector<PlacedCell> cells;
    if (table.HeaderRows == 0 || !table.FirstPart)
        return cells;
    // Cell positions are relative to the first part, so the difference between the two left inner
    // margins lines the borrowed cells up with this part's columns.
    const int32_t dx = Px(table.InnerMargins.left - table.FirstPart->InnerMargins.left);
    for (const TBox *child : table.FirstPart->Children) {
        const auto *cell = static_cast<const TCellBox *>(child);
        if (!(cell->Flags & (kBoxRowEnd | kBoxMergedContinuation)) &&
            cell->RowNumber < table.HeaderRows)
            cells.push_back({cell, dx});
    }
    return cells;
}

void BoxPaint::PaintTable(TTableBox &table)
{
    // The list starts with the borrowed header cells and grows by this part's own cells, so the
    // borders are worked out over both together. Row-end and merged cells are left out of it.
    std::vector<PlacedCell> cells = BorrowedHeaderCells(table);
    for (const PlacedCell &placed : cells) {
        auto &cell = const_cast<TCellBox &>(*placed.Cell);
        PaintBox(cell, dc_, x_ + Px(cell.Bounds.left) + placed.Dx, fragment_,
                 y_ + Py(cell.Bounds.top));
    }
    for (TBox *child : table.Children) {
        PaintChild(*child, fragment_);
        if (!(child->Flags & (kBoxRowEnd | kBoxMergedContinuation)))
            cells.push_back({static_cast<TCellBox *>(child), 0});
    }
    // Borders wait until all cells are painted; drawn cell by cell, they would be covered by the
    // background of the next cell.
    PaintTableBorders(table, cells);
}

// Borders in their colours (automatic: the text colour), gridlines dashed in grey.
void BoxPaint::PaintTableBorders(const TTableBox &table, const std::vector<PlacedCell> &cells)
{
    const bool gridlines = !Preview() && !doc_.PrintPreview() &&
                           (GetDocumentSettings().Options().ViewFlags & kViewFlagGridlines);
    const BorderSegments segments = GatherTableBorders(cells, gridlines, Draft());
    const uint32_t text = Palette(csAutoText);
    const uint32_t grid = palette_.AdjustToBackground(kGridlineGrey);
    auto thickness = [this](const TBorderLine &line) {
        // At least one pixel, or thin lines would vanish at small scales: 10 twips at 96 pixels
        // per inch are only two thirds of a pixel.
        return std::max(1, Py(IsGridline(line) ? kGridlineTwips : line.Width));
    };
    auto fill = [&](const TRect &r, const TBorderLine &line) {
        // Segments arrive relative to the table, so the table's origin is added here.
        const TRect at{x_ + r.left, y_ + r.top, x_ + r.right, y_ + r.bottom};
        if (!IsGridline(line)) {
            // A non-zero top byte marks an automatic colour, since a plain 0x00BBGGRR value leaves
            // it clear: 0x000000FF is drawn as red, 0xFF000000 in the text colour.
            const bool automatic = (uint32_t(line.Color) & 0xFF000000) != 0;
            Fill(at, automatic ? text : uint32_t(line.Color));
        } else if (at.Width() >= at.Height()) {
            DashedH(at.left, at.right - 1, at.top, grid, kGridlinePattern);
        } else {
            DashedV(at.left, at.top, at.bottom - 1, grid, kGridlinePattern);
        }
    };
    const int32_t width = Px(table.Width());
    const int32_t height = Py(table.Height());
    // Horizontal segments are drawn first, so vertical ones lie on top where they cross.
    for (bool vertical : {false, true})
        DrawBorderSegments(segments.Merged(vertical), vertical, width, height, thickness, fill);
}

// The header/footer story first, then the rest.
void BoxPaint::PaintPageChildren(TPage &page)
{
    // The order of the calls is the stacking order. Shapes painted with (true, true) go under the
    // header and footer boxes and (true, false) over them; (false, true) go under the remaining
    // boxes and (false, false) over them.
    const PageShapeLayers shapes(page);
    shapes.Paint(dc_, x_, y_, true, true);
    for (TBox *child : page.Children) {
        if (child->Story != spHeadersFooters)
            continue;
        if (child == page.HeaderBox || child == page.FooterBox)
            PaintHeaderFooter(page, *child);
        else
            PaintChild(*child, fragment_);
    }
    shapes.Paint(dc_, x_, y_, true, false);
    shapes.Paint(dc_, x_, y_, false, true);
    for (TBox *child : page.Children)
        if (child->Story != spHeadersFooters)
            PaintChild(*child, fragment_);
    shapes.Paint(dc_, x_, y_, false, false);
    // The hover frame is only recorded in the session here, not drawn, and not at all while the
    // session collects areas for a blit.
    if (session_ && !session_->CollectsBlit && !Preview())
        AddHoverFrame(page, x_, y_, session_->HoverFrames);
}

// Header and footer boxes keep only their size: their text is laid out for the page
// painted (page fields differ per page) and released again. The one edited in place
// is painted as it stands.
void BoxPaint::PaintHeaderFooter(TPage &page, TBox &box)
{
    const ObjectHandle field = &box == page.HeaderBox ? page.HeaderField : page.FooterField;
    const bool editedHere = field == doc_.EditedHeaderFooter && page.Index == doc_.EditedPage;
    // The text edited on another page is laid out there; borrowing its lines would
    // take them from under the edit.
    const bool editedElsewhere = field == doc_.EditedHeaderFooter && !editedHere;
    // With a fragment the existing lines must stay, because the fragment is matched against them;
    // a new layout would replace them. When nothing is edited, a field equal to kNoHandle also
    // compares as edited and takes this path, so no layout is attempted for it.
    if (editedHere || editedElsewhere || fragment_) {
        PaintChild(box, fragment_);
        return;
    }
    // These three steps belong together: the lines exist only between the layout and the release,
    // so the box has to be painted in between.
    RelayoutForField(doc_, page, field);
    PaintChild(box, nullptr);
    ClearFieldEditState(page, field);
}

// The line above the notes of a column, in the gap at the top of the notes box.
void BoxPaint::PaintNoteSeparator()
{
    const bool footnotes = box_.Story == spFootnotes && (doc_.NoteSeparators & 1);
    const bool endnotes = box_.Story == spEndnotes && (doc_.NoteSeparators & 2);
    // The line needs text above it to separate from, so notes that begin at the very top of their
    // column get none, nor do notes whose parent is not a column.
    if (!(footnotes || endnotes) || !box_.Parent || !(box_.Parent->Flags & kBoxColumn) ||
        box_.Bounds.top <= box_.Parent->InnerMargins.top)
        return;
    const int32_t length = std::min(kNoteSeparatorLength, box_.Width() - box_.InnerMargins.left -
                                                              box_.InnerMargins.right);
    const int32_t thickness = std::max(1, Py(kNoteSeparatorThickness));
    const int32_t left = x_ + Px(box_.InnerMargins.left);
    // Centres the line in the top inner margin: a margin of 12 pixels and a thickness of 2 put it
    // 5 pixels below the box's top.
    const int32_t top = y_ + (Py(box_.InnerMargins.top) - thickness) / 2;
    const uint32_t color = Preview() || doc_.PrintPreview() ? Palette(csAutoText)
                                                            : palette_.AdjustToBackground(kSilver);
    Fill({left, top, left + Px(length), top + thickness}, color);
}

// A line right of every column but the last, as long as the section asks.
void BoxPaint::PaintColumnLines()
{
    const uint32_t color = EditingHeaderFooter() ? kSilver : Palette(csAutoText);
    // In preview the line scales with the document and is moved left by half its 16 twips, so it
    // straddles the column's right edge; on screen it has the interface's line thickness and
    // starts at that edge.
    const int32_t width = Preview() ? std::max(1, Px(16)) : UILineThickness();
    const int32_t shift = Preview() ? Px(8) : 0;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for a box
    // without children.
    for (size_t i = 0; i + 1 < box_.Children.size(); ++i) {
        const TBox &column = *box_.Children[i];
        if (!(column.Flags & kBoxColumn))
            continue;
        const int32_t left = x_ + Px(column.Bounds.right) - shift;
        const int32_t top = y_ + Py(column.Bounds.top);
        // ColumnLineBottom serves as a length measured down from the column's top, not as a
        // position in the parent box.
        Fill({left, top, left + width, top + Py(box_.ColumnLineBottom)}, color);
    }
}

void BoxPaint::PaintPageDecorations(TPage &page)
{
    // The methods called below use the page's section without testing it, so this check has to
    // stay ahead of them.
    if (Draft() || doc_.PrintPreview() || page.IsEmpty() || !page.Section)
        return;
    if (GetDocumentSettings().Options().ViewFlags & kViewFlagPageMarginBorders)
        PaintMarginBorders(page);
    if (EditingHeaderFooter())
        PaintEditingLabels(page);
    const uint32_t red = palette_.AdjustToBackground(kFeedbackRed);
    for (const TRect &bar : TableHoverBars(page, {x_, y_}))
        Fill(bar, red);
}

// Dashed lines one unit outside the text area.
void BoxPaint::PaintMarginBorders(TPage &page)
{
    // While a header or footer is edited, PaintLabel draws its own dashed edges instead.
    if (EditingHeaderFooter())
        return;
    const TPageSetup &setup = Setup(page);
    const PageMargins margins = GetMarginsForPage(doc_, setup, page.Index);
    const int32_t u = UILineThickness();
    const uint32_t color = Palette(csPageMarginBorder);
    const int32_t top =
        y_ + Py(page.HeaderBox ? page.HeaderBox->Bounds.bottom : setup.TopMargin) - u;
    const int32_t bottom =
        y_ +
        Py(page.FooterBox ? page.FooterBox->Bounds.top : setup.PageHeight - setup.BottomMargin) + u;
    const int32_t left = x_ + Px(margins.Left) - u;
    const int32_t right = x_ + Px(page.Width() - margins.Right) + u;
    // With white space hidden the top and bottom margins do not show.
    if (!IsCompactView(doc_)) {
        DashedH(rect_.left, rect_.right - 1, top, color, MarginBorderPattern());
        DashedH(rect_.left, rect_.right - 1, bottom, color, MarginBorderPattern());
    }
    DashedV(left, rect_.top, rect_.bottom - 1, color, MarginBorderPattern());
    DashedV(right, rect_.top, rect_.bottom - 1, color, MarginBorderPattern());
}

void BoxPaint::PaintEditingLabels(TPage &page)
{
    const TPageSetup &setup = Setup(page);
    const PageMargins margins = GetMarginsForPage(doc_, setup, page.Index);
    // When margin borders are switched on, the labels line up with the text margins; otherwise
    // they move out to the page edges. Either way they stand in by two line thicknesses.
    const bool insideText = GetDocumentSettings().Options().ViewFlags & kViewFlagPageMarginBorders;
    const int32_t inset = 2 * UILineThickness();
    const int32_t left = insideText ? x_ + Px(margins.Left) + inset : rect_.left + inset;
    const int32_t right =
        insideText ? x_ + Px(page.Width() - margins.Right) - inset : rect_.right - inset;
    if (page.HeaderBox)
        PaintLabel(page, *page.HeaderBox, false, left, right);
    if (page.FooterBox)
        PaintLabel(page, *page.FooterBox, true, left, right);
}

// Dashed edges along the box across the page and its label outside it.
void BoxPaint::PaintLabel(TPage &page, TBox &box, bool footer, int32_t textLeft, int32_t textRight)
{
    const int32_t top = y_ + Py(box.Bounds.top);
    const int32_t bottom = y_ + Py(box.Bounds.bottom);
    const uint32_t marks = Palette(csSpecialSymbol);
    DashedH(rect_.left, rect_.right - 1, top, marks, MarginBorderPattern());
    DashedH(rect_.left, rect_.right - 1, bottom, marks, MarginBorderPattern());
    const HeaderFooterLabelText text = HeaderFooterLabelOf(doc_, page, footer);
    platform::FontDescription description;
    description.face = u"Liberation Sans";
    // Points are held in hundredths so that the 85 percent size for zooms up to 50 survives
    // integer arithmetic: 8 * 85 = 680 stands for 6.8 points. At full size and 96 dpi, 800 * 96 /
    // 7200 gives about 10.7 pixels.
    const int32_t points = doc_.Zoom() <= 50 ? kLabelPoints * 85 : kLabelPoints * 100;
    description.height = -platform::MulDiv(points, doc_.ScreenDpi(), 72 * 100);
    const auto font = platform::FontHandle::Create(description);
    // Without a font only the text is lost; the dashed edges are already drawn.
    if (!font)
        return;
    const int32_t gap = 2 * UILineThickness();
    // A header's label sits above its box, so the font height is subtracted as well; a footer's
    // label hangs below its box.
    const int32_t y = footer ? bottom + gap : top - gap - font->Metrics().height;
    dc_.SelectFont(font.get());
    dc_.SetTextColor(Palette(csAutoText));
    dc_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc_.TextOut(textLeft, y, platform::Utf8ToWide(text.Label));
    if (text.SameAsPrevious) {
        const WideString same = platform::Utf8ToWide(GetUIText(kTextSameAsPrevious));
        int32_t width = 0;
        // Adds up the character widths because the text is placed by its left edge but has to end
        // at textRight.
        for (char16_t c : same)
            width += font->CharWidth(c);
        dc_.TextOut(textRight - width, y, same);
    }
    // The font is released when this method returns, so it must be deselected first or the device
    // context would be left with a dead font.
    dc_.SelectFont(nullptr);
}

} // namespace

void PaintBox(TBox &box, platform::DeviceContext &dc, int32_t x, const TCompoundFragment *fragment,
              int32_t y)
{
    BoxPaint(box, dc, x, fragment, y).Run();
}

// Null indices paint every line; otherwise just the listed ones, in list order. Indices out of
// range and null lines are skipped. Only the top inner margin is added here: x goes to each line
// as the box's outer left edge.
void PaintBoxLines(TBox &box, platform::DeviceContext &dc, int32_t x, int32_t y,
                   const std::vector<int32_t> *indices)
{
    const int32_t innerTop = y + box.Doc->TwipsToPixelsY(box.InnerMargins.top);
    auto paint = [&](TLine *line) {
        if (line)
            line->Paint(dc, x, kPaintAllPasses, innerTop + box.Doc->TwipsToPixelsY(line->Top));
    };
    if (!indices) {
        for (TLine *line : box.Lines)
            paint(line);
        return;
    }
    for (int32_t i : *indices)
        if (i >= 0 && size_t(i) < box.Lines.size())
            paint(box.Lines[size_t(i)]);
}
