#pragma once
// Where pages go on a printed sheet: the grid of several pages per sheet side and the
// sheet's orientation, a page's scale in its place, the extra shrinking that keeps page
// margins inside the printer's printable area, and the cut lines of booklet sheets.
// Lengths are twips unless named pixels.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

constexpr int32_t kPagesPerSheetChoices = 6;

// 1, 2, 4, 6, 8 or 16 by the choice index 0..5.
int32_t PagesPerSheetOf(int32_t choice);

struct PageExtent
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool Landscape = false;
};

// A width and height, in twips or device pixels.
struct Extent
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const Extent &) const = default;
};

struct SheetGrid
{
    int32_t Columns = 1;
    int32_t Rows = 1;
    Extent Sheet;              // the chosen sheet, turned to its orientation
    uint8_t Orientation = 0;   // 0 portrait, 1 landscape
    bool AllLandscape = false; // no page is turned then
    double Scale = 1.0;
};

// The grid with the largest page scale for the listed pages on the paper (or the first
// page's own size); earlier candidates win ties: portrait before landscape, grids in
// table order. One page per sheet keeps 1x1 and the page's own paper.
SheetGrid ChooseSheetGrid(const std::vector<PageExtent> &pages, int32_t choice,
                          std::optional<Extent> paper);

// A landscape page shares a portrait sheet turned by 90 degrees, unless all are landscape.
bool IsPageTurned(int32_t pagesPerSheet, bool landscape, bool allLandscape);

// The scale of a page (width and height as placed, turned already) in one grid place.
double PageScaleInPlace(Extent sheet, int32_t columns, int32_t rows, int32_t pageWidth,
                        int32_t pageHeight);

struct PrintableAreaInput
{
    Extent Sheet;
    int32_t Columns = 1;
    int32_t Rows = 1;
    int32_t PageWidth = 0; // as placed
    int32_t PageHeight = 0;
    TRect PageMargins;    // effective: header and footer distances where they show
    TRect PrinterMargins; // the printer's unprintable border on the sheet
};

// 1.0, or the factor below 1 that keeps every page margin outside the printer's border
// when the page is shrunk around the centre of its place.
double PrintableAreaFactor(const PrintableAreaInput &input);

// A page's top-left corner in device pixels within a sheet of sheetPixels: its grid place,
// centred there.
TPoint PagePlaceOrigin(Extent sheetPixels, int32_t columns, int32_t rows, int32_t place,
                       Extent pagePixels);

struct CutLine
{
    TPoint From;
    TPoint To;
    bool operator==(const CutLine &) const = default;
};

// Lines between the booklet spreads of a sheet side: vertical ones between pairs of
// columns, horizontal ones between rows, and the sheet's edges when asked.
std::vector<CutLine> CutLinePositions(const TRect &sheet, int32_t columns, int32_t rows,
                                      bool edges);

// The device pixels of a dotted cut line: every third one along it.
std::vector<TPoint> CutLineDots(const CutLine &line);
