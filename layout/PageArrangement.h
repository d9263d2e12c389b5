#pragma once
// The arrangement of laid-out pages in the document window: pages side by side in rows
// on the desk (one column of pages in the draft views), the pixel rectangle of every
// page slot (exact for built pages, estimated for the rest), the view size, the visible
// pages, and the widths that size the draft views and horizontal scrolling.
#include "foundation/Geometry.h"
#include "layout/PageLayoutState.h"

#include <cstdint>

class TDoc;
class TPage;
struct TPageSetup;

constexpr int32_t kPageSpacing = 10; // pixels between and around pages

struct PageMargins
{
    int32_t Left = 0;
    int32_t Right = 0;
};

// The page's left and right margin, swapped on odd page indexes when the document
// mirrors margins.
PageMargins GetMarginsForPage(TDoc &doc, const TPageSetup &setup, int32_t pageIndex);

// Left gap, widest content and widest text width, cached until invalidated.
const ContentWidthMetrics &GetContentWidthMetrics(TDoc &doc);
// The width of the area left of the text in the draft views, pixels; the document
// window sets it from its UI metrics.
void SetDraftLeftAreaWidth(int32_t pixels);
// The largest page width, text width and height over the sections that start a page
// layout.
void ComputePageExtents(TDoc &doc);

// White space between pages hidden: print layout shows of each page only its text, without
// header, footer and margins (in a window only, not in print preview nor while a header or
// footer is edited).
bool IsCompactView(const TDoc &doc);
// The part of the page the window shows: in the compact view less than its pixel
// rectangle, which keeps the page's boxes in place.
TRect ShownPageRect(TDoc &doc, const TPage &page);

int32_t PagesPerRow(TDoc &doc);
// Arranges the pages in rows and sizes the view; nothing without a window.
void ArrangePages(TDoc &doc);
// The pixel rectangle of a page slot: the built page's, else the estimate.
TRect GetPageRect(TDoc &doc, int32_t page);
int32_t GetFirstVisiblePage(TDoc &doc);
int32_t GetLastVisiblePage(TDoc &doc);
// The first page wholly in the window, else the one that best fills it.
int32_t GetMainVisiblePage(TDoc &doc);
