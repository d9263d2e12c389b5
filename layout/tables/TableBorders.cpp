/*
 * Turns placed cells into pixel edges and hands them to BorderSegments, which settles the
 * overlaps. The effective and collapsed widths in the row records decide how far edges reach past
 * the corners, so the columns must be resolved first. Real borders are added at once, while
 * gridlines wait in a list until the last cell is done.
 */
#include "layout/tables/TableBorders.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "layout/tables/TTableBox.h"

namespace {

bool HasLine(const TBorderLine &line)
{
    return line.Type > 0 && line.Type != kNoBorderLine;
}

TBorderLine GridlineOf()
{
    TBorderLine line{};
    line.Type = kNoBorderLine;
    return line;
}

int32_t HalfPixels(const TDoc &doc, int32_t twips, bool vertical)
{
    // Halved after the conversion, so a border of 3 pixels reaches 1 pixel out.
    return (vertical ? doc.TwipsToPixelsY(twips) : doc.TwipsToPixelsX(twips)) / 2;
}

// One side of a cell in pixels, in the form BorderSegments::Add takes it; Side picks the line from
// the cell's record.
struct Edge
{
    bool Vertical;
    int Side;
    int32_t Pos, Start, End;
};

} // namespace

bool IsGridline(const TBorderLine &line)
{
    return !HasLine(line);
}

BorderSegments GatherTableBorders(const std::vector<PlacedCell> &cells, bool gridlines, bool draft)
{
    BorderSegments segments;
    std::vector<std::pair<Edge, TBorderLine>> grid;
    for (const PlacedCell &placed : cells) {
        const TCellBox &box = *placed.Cell;
        const TTableCell *cell = box.Cell();
        if (!cell)
            continue;
        const TDoc &doc = *box.Doc;
        // Dx is in pixels already, so it is added after the conversion.
        const int32_t left = doc.TwipsToPixelsX(box.Bounds.left) + placed.Dx;
        const int32_t right = doc.TwipsToPixelsX(box.Bounds.right) + placed.Dx;
        const int32_t top = doc.TwipsToPixelsY(box.Bounds.top);
        const int32_t bottom = doc.TwipsToPixelsY(box.Bounds.bottom);
        const int32_t upHalf = HalfPixels(doc, cell->EffectiveWidths[csTop], true);
        const int32_t downHalf = HalfPixels(doc, cell->EffectiveWidths[csBottom], true);
        const int32_t leftHalf = HalfPixels(doc, cell->CollapsedLeftWidth, false);
        const int32_t rightHalf = HalfPixels(doc, cell->CollapsedRightWidth, false);
        // True for a cell at the top of a part that does not start the table.
        const bool continued =
            (box.Flags & kBoxCellFirstRow) && box.Parent && !(box.Parent->Flags & kBoxTableStarts);
        const bool showTop = !draft || !continued;
        const bool showBottom = !draft || (box.Flags & kBoxCellEnded);
        // A cell from 10 to 50 with side borders of 4 pixels gets a top edge from 8 to 52, which
        // covers both corners.
        const Edge edges[4] = {
            {true, csLeft, left, top - upHalf, bottom + downHalf},
            {false, csTop, top, left - leftHalf, right + rightHalf},
            {true, csRight, right, top - upHalf, bottom + downHalf},
            {false, csBottom, bottom, left - leftHalf, right + rightHalf},
        };
        for (const Edge &edge : edges) {
            if ((edge.Side == csTop && !showTop) || (edge.Side == csBottom && !showBottom))
                continue;
            // This is the cell's own line, not the width shared with its neighbour; when both
            // cells bring a line to the same position, Add picks between them.
            const TBorderLine &line = cell->Borders[edge.Side];
            if (HasLine(line))
                segments.Add(edge.Vertical, line, edge.Pos, edge.Start, edge.End);
            else if (gridlines)
                grid.push_back({edge, GridlineOf()});
        }
    }
    // Gridlines go in last: any border over them wins.
    for (const auto &[edge, line] : grid)
        segments.Add(edge.Vertical, line, edge.Pos, edge.Start, edge.End);
    return segments;
}
