/*
 * Computes how pages are arranged, scaled and separated on a printed sheet, as pure arithmetic
 * with no drawing and no stored state. ChooseSheetGrid tries the table's grids on the sheet in
 * both orientations and keeps the one where PageScaleInPlace gives the largest scale.
 * PrintableAreaFactor starts from that same scale to find the extra shrinking a printer border
 * calls for. PagePlaceOrigin and CutLinePositions then turn a grid into positions, and CutLineDots
 * turns one cut line into points.
 */
#include "output/SheetGeometry.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct GridCandidate
{
    int32_t Columns;
    int32_t Rows;
};

// This table and kGrids share the choice index and must stay parallel: choice 3 means 6 pages, and
// its grids 2x3 and 3x2 both hold 6.
constexpr std::array<int32_t, kPagesPerSheetChoices> kPagesPerSheet = {1, 2, 4, 6, 8, 16};
constexpr size_t kMostGrids = 3;
// The grids tried for each choice, in order; {0, 0} ends a shorter list.
constexpr std::array<std::array<GridCandidate, kMostGrids>, kPagesPerSheetChoices> kGrids = {{
    {{{1, 1}, {0, 0}, {0, 0}}},
    {{{1, 2}, {2, 1}, {0, 0}}},
    {{{2, 2}, {0, 0}, {0, 0}}},
    {{{2, 3}, {3, 2}, {0, 0}}},
    {{{2, 4}, {4, 2}, {0, 0}}},
    {{{2, 8}, {4, 4}, {8, 2}}},
}};
// A cut line is dotted: one device pixel in this many.
constexpr int32_t kCutLineDotStep = 3;

// The largest width and height over the pages, a landscape page measured turned unless
// all are landscape.
Extent LargestPlacedPage(const std::vector<PageExtent> &pages, bool allLandscape)
{
    // The two maxima are independent, so the result may match no single page: upright pages of
    // 100x300 and 200x150 give 200x300.
    Extent largest;
    for (const PageExtent &page : pages) {
        const bool turned = page.Landscape && !allLandscape;
        largest.Width = std::max(largest.Width, turned ? page.Height : page.Width);
        largest.Height = std::max(largest.Height, turned ? page.Width : page.Height);
    }
    return largest;
}

// The candidate side's factor: how far the page must shrink so that a margin m stays
// outside a printer border p on a sheet side that is full long.
void ShrinkFor(double full, double margin, double border, double &factor)
{
    // Shrinking around the centre frees half of the lost length at each end, so a shortfall counts
    // twice: with full 10000, margin 300 and border 500 the factor is (10000 + 600 - 1000) / 10000
    // = 0.96. The minimum keeps the strictest of the sides tried so far.
    if (full > 0 && margin < border)
        factor = std::min(factor, (full + 2 * margin - 2 * border) / full);
}

} // namespace

int32_t PagesPerSheetOf(int32_t choice)
{
    // Out-of-range choices are clamped: -1 gives 1 page and 9 gives 16.
    return kPagesPerSheet[size_t(std::clamp(choice, 0, kPagesPerSheetChoices - 1))];
}

bool IsPageTurned(int32_t pagesPerSheet, bool landscape, bool allLandscape)
{
    return pagesPerSheet > 1 && landscape && !allLandscape;
}

double PageScaleInPlace(Extent sheet, int32_t columns, int32_t rows, int32_t pageWidth,
                        int32_t pageHeight)
{
    // A page without size would divide by zero, so it counts as unscaled; columns and rows must be
    // positive.
    if (pageWidth <= 0 || pageHeight <= 0)
        return 1.0;
    return std::min(double(sheet.Width) / columns / pageWidth,
                    double(sheet.Height) / rows / pageHeight);
}

SheetGrid ChooseSheetGrid(const std::vector<PageExtent> &pages, int32_t choice,
                          std::optional<Extent> paper)
{
    SheetGrid best;
    // The defaults returned here leave Sheet at 0x0, so the caller has to supply the paper itself.
    // Other choices index kGrids directly and must be below kPagesPerSheetChoices.
    if (choice <= 0 || pages.empty())
        return best;
    best.AllLandscape = std::all_of(pages.begin(), pages.end(),
                                    [](const PageExtent &page) { return page.Landscape; });
    const Extent largest = LargestPlacedPage(pages, best.AllLandscape);
    const Extent sheet = paper.value_or(Extent{pages.front().Width, pages.front().Height});
    // Sorting the sides makes the result independent of which way round the paper was given.
    const int32_t shorter = std::min(sheet.Width, sheet.Height);
    const int32_t longer = std::max(sheet.Width, sheet.Height);
    // Zero lets the first grid with a positive scale replace the default.
    best.Scale = 0;
    for (uint8_t orientation : {0, 1}) {
        const Extent turned = orientation == 0 ? Extent{shorter, longer} : Extent{longer, shorter};
        for (const GridCandidate &grid : kGrids[size_t(choice)]) {
            if (grid.Columns == 0)
                break;
            const double scale =
                PageScaleInPlace(turned, grid.Columns, grid.Rows, largest.Width, largest.Height);
            // Two upright 12240x15840 pages on paper of that size: the portrait sheet gives 0.5
            // for both 1x2 and 2x1, the landscape sheet gives 0.386 for 1x2 and 0.647 for 2x1, so
            // landscape 2x1 wins.
            if (scale > best.Scale) {
                best.Scale = scale;
                best.Columns = grid.Columns;
                best.Rows = grid.Rows;
                best.Sheet = turned;
                best.Orientation = orientation;
            }
        }
    }
    return best;
}

double PrintableAreaFactor(const PrintableAreaInput &in)
{
    const double t = PageScaleInPlace(in.Sheet, in.Columns, in.Rows, in.PageWidth, in.PageHeight);
    // In the page's own twips: the sheet, the border, and the room the page leaves free
    // around itself in its place, which counts towards the border.
    const double fullWidth = in.Sheet.Width / t;
    const double fullHeight = in.Sheet.Height / t;
    // In the 2x1 landscape case above, fullHeight is 12240 / 0.647 = 18916, which leaves (18916 -
    // 15840) / 2 = 1538 free above and below. A border of 360 twips becomes 556 - 1538, a negative
    // number, and asks for no vertical shrinking.
    const double freeX = (fullWidth / in.Columns - in.PageWidth) / 2;
    const double freeY = (fullHeight / in.Rows - in.PageHeight) / 2;
    const auto border = [t](int32_t twips, double free) { return twips / t - free; };
    double factor = 1.0;
    ShrinkFor(fullWidth, in.PageMargins.left, border(in.PrinterMargins.left, freeX), factor);
    ShrinkFor(fullWidth, in.PageMargins.right, border(in.PrinterMargins.right, freeX), factor);
    ShrinkFor(fullHeight, in.PageMargins.top, border(in.PrinterMargins.top, freeY), factor);
    ShrinkFor(fullHeight, in.PageMargins.bottom, border(in.PrinterMargins.bottom, freeY), factor);
    // Borders wider than the sheet would give a negative factor.
    return std::max(factor, 0.0);
}

TPoint PagePlaceOrigin(Extent sheetPixels, int32_t columns, int32_t rows, int32_t place,
                       Extent pagePixels)
{
    // Places count from 0 along each row: in a grid of 2 columns, place 3 is column 1, row 1.
    const int32_t column = place % columns;
    const int32_t row = place / columns;
    const double placeWidth = double(sheetPixels.Width) / columns;
    const double placeHeight = double(sheetPixels.Height) / rows;
    // Each origin is scaled from the whole sheet, so rounding does not add up from place to place.
    // A page larger than its place gets a negative offset and overhangs equally on both sides.
    return {platform::MulDiv(column, sheetPixels.Width, columns) +
                int32_t(std::lround((placeWidth - pagePixels.Width) / 2)),
            platform::MulDiv(row, sheetPixels.Height, rows) +
                int32_t(std::lround((placeHeight - pagePixels.Height) / 2))};
}

std::vector<CutLine> CutLinePositions(const TRect &sheet, int32_t columns, int32_t rows, bool edges)
{
    std::vector<CutLine> lines;
    // A spread is two columns wide, so 4 columns need one line, after column 2, and 8 need three,
    // after columns 2, 4 and 6. Up to 3 columns need none.
    if (columns > 3) {
        const int32_t step = platform::MulDiv(sheet.Width(), 1, columns);
        for (int32_t j = 1; j <= columns / 2 - 1; ++j) {
            const int32_t x = sheet.left + j * 2 * step;
            lines.push_back({{x, sheet.top}, {x, sheet.bottom}});
        }
    }
    if (rows > 1) {
        const int32_t step = platform::MulDiv(sheet.Height(), 1, rows);
        for (int32_t j = 1; j <= rows - 1; ++j) {
            const int32_t y = sheet.top + j * step;
            lines.push_back({{sheet.left, y}, {sheet.right, y}});
        }
    }
    if (edges) {
        // The sheet's right and bottom are exclusive, so those edges move one pixel inwards. The
        // end points stay exclusive, as CutLineDots stops before them.
        const int32_t right = sheet.right - 1;
        const int32_t bottom = sheet.bottom - 1;
        lines.push_back({{sheet.left, sheet.top}, {sheet.right, sheet.top}});
        lines.push_back({{sheet.left, bottom}, {sheet.right, bottom}});
        lines.push_back({{sheet.left, sheet.top}, {sheet.left, sheet.bottom}});
        lines.push_back({{right, sheet.top}, {right, sheet.bottom}});
    }
    return lines;
}

std::vector<TPoint> CutLineDots(const CutLine &line)
{
    std::vector<TPoint> dots;
    // Lines are expected to run straight down or across; whatever is not vertical is walked along
    // x at From's height.
    const bool vertical = line.From.x == line.To.x;
    const int32_t from = vertical ? line.From.y : line.From.x;
    const int32_t to = vertical ? line.To.y : line.To.x;
    // The step is tested on the coordinate itself, not on the distance from the start, so parallel
    // lines have their dots aligned: a line from 4 to 10 gets dots at 6 and 9.
    for (int32_t v = from; v < to; ++v)
        if (v % kCutLineDotStep == 0)
            dots.push_back(vertical ? TPoint{line.From.x, v} : TPoint{v, line.From.y});
    return dots;
}
