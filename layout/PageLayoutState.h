#pragma once
// Layout's state of one document: its pages, how far pagination got, and the
// arrangement of the pages in the view (rows, estimated slots, view size, the widths
// that drive horizontal scrolling).
#include "document/DocumentLayout.h"
#include "document/TTextPos.h"
#include "document/shapes/TShape.h"
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"
#include "layout/tables/TableColumns.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LayoutSetAside;
class TDoc;
class TPage;

// The widths the draft views and horizontal scrolling are sized by, twips.
struct ContentWidthMetrics
{
    int32_t LeftGap = 0;
    int32_t WidestContent = 0;
    int32_t WidestText = 0;
};

// The largest page width and page height over the sections that start a
// page layout, twips, and the largest page size in view pixels.
struct PageExtents
{
    int32_t PageWidth = 0;
    int32_t PageHeight = 0;
    int32_t PageWidthPixels = 0;
    int32_t PageHeightPixels = 0;
};

class PageLayoutState : public DocumentLayoutState
{
public:
    PageLayoutState() = default;
    ~PageLayoutState() override;
    PageLayoutState(const PageLayoutState &) = delete;
    PageLayoutState &operator=(const PageLayoutState &) = delete;

    int32_t PageCount() const { return static_cast<int32_t>(Pages.size()); }
    // Releases the pages from index first on.
    void ReleasePagesFrom(int32_t first);

    std::vector<TPage *> Pages;
    bool Complete = false;  // the main story and all notes are placed
    bool Balancing = false; // column balancing is running
    // The rows of the table filled last, kept while one pagination runs (the document
    // does not change meanwhile), so a long table is not scanned again on every page.
    struct TableRowsCache
    {
        bool Active = false;
        TTextRange Table{};
        std::vector<TableRowInfo> Rows;
    } TableRows;

    // Paragraphs showing a note number that changed when the note was placed on its
    // page (notes numbered again on every page): laid out again after the pass.
    std::vector<int32_t> NumberedOnPage;

    // The first paragraph of the table whose handles the mouse shows; -1 when none.
    int32_t HoverTable = -1;
    // The main-text heading under the mouse, whose collapse marker shows; -1 when none.
    int32_t HoverHeading = -1;
    // The floating shape under the mouse, framed while the mouse stays over it.
    ObjectHandle HoverShape = kNoHandle;
    // Where the anchor marker of the selected shapes was last drawn: page index (-1 when
    // none) and pixels from the page corner; painting sets it, the hit test reads it.
    int32_t AnchorMarkerPage = -1;
    TRect AnchorMarkerRect;
    // While the anchor marker is dragged: the paragraph and page the marker shows at
    // instead of the shapes' own anchor (page -1 when no anchor drag runs).
    int32_t AnchorDragPar = -1;
    int32_t AnchorDragPage = -1;
    // While a wrap point is dragged, the edited polygon shows with it.
    std::optional<WrapPointEdit> WrapPointDrag;

    // Arrangement (PageArrangement.cpp).
    int32_t PagesPerRow = 1;
    bool BookLayout = false; // the first slot of the first row stays empty
    std::vector<int32_t> RowTops;
    std::vector<TRect> Estimates; // pixel rectangles of slots not built yet
    // With white space between pages hidden: the shown part of each built page, in view
    // pixels; the page's own pixel rectangle stands higher by what is hidden above it.
    // Empty while the whole pages show.
    std::vector<TRect> ShownParts;
    int32_t ViewWidth = 0;
    int32_t ViewHeight = 0;
    ContentWidthMetrics Content;
    bool ContentValid = false;
    PageExtents Extents;

    // The complete layout kept while a temporary view is shown (LayoutSetAside.h).
    std::unique_ptr<LayoutSetAside> SetAside;
};

// The document's layout state, made on first use.
PageLayoutState &LayoutStateOf(TDoc &doc);
// Nil while the document has none.
const PageLayoutState *FindLayoutState(const TDoc &doc);
