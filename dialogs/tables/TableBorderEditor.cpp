/*
 * Reads and changes the border lines held in the table's row records, viewed as six regions of the
 * edited cells. Gathering, applying and sizing the preview each start by rebuilding the cell
 * geometry with two neighbour tables: the scope's own decides whether a side is outer or inside,
 * the whole table's finds the cells that share that side. A shared side is stored twice, once in
 * each cell, so reading weighs both lines and writing tries to update both. SetScope has to come
 * first, because an empty scope gathers and changes nothing. Copied lines live in one clipboard
 * shared by all editors.
 */
#include "dialogs/tables/TableBorderEditor.h"

#include "dialogs/format/BorderFormModel.h"
#include "document/tables/TableGeometry.h"
#include "foundation/colors/TColorManager.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kAutomaticColor = kNoCellBackground;
constexpr int kHitHalf = 4; // a hit rectangle reaches 5 pixels before an edge, 4 after
constexpr int kInsideHitSize = 9;

BorderClipboard clipboard;

bool IsLine(const TBorderLine &line)
{
    return line.Type >= 0 && line.Type != kNoBorderLine;
}

// Both region markers, not gathered (-1) and mixed (INT32_MIN), are negative, so the sign alone
// rejects them, while "no line" passes and can be copied and pasted like a line.
bool IsLineOrNone(const TBorderLine &line)
{
    return line.Type >= 0;
}

// Relies on the sides being numbered like the first four regions; Apply makes the reverse cast.
TBorderRegion OuterRegion(TCellSide side)
{
    return TBorderRegion(side);
}

TBorderRegion InsideRegion(TCellSide side)
{
    return side == csLeft || side == csRight ? brInsideVertical : brInsideHorizontal;
}

// Mixed is final: the first line replaces the marker, equal lines change nothing, and one
// differing line marks the region mixed whatever follows.
void Contribute(TBorderLine &region, const TBorderLine &line)
{
    if (region.Type == kRegionNotGathered)
        region = line;
    else if (region.Type != kRegionMixed && CompareBorderLines(region, line) != 0)
        region.Type = kRegionMixed;
}

} // namespace

BorderClipboard &TableBorderClipboard()
{
    return clipboard;
}

TBorderLine NoBorderLine()
{
    TBorderLine line{};
    line.Type = kNoBorderLine;
    line.Color = kAutomaticColor;
    return line;
}

TBorderLine SingleBorderLine(int32_t width, int32_t color)
{
    TBorderLine line{};
    line.Type = kSingleBorderLine;
    line.Width = width;
    line.Color = color;
    return line;
}

// All indexes count within Whole. ScopeNeighbors is the exception: it runs parallel to
// ScopeIndexes and knows only the scope's cells, so its entry i belongs to Whole[ScopeIndexes[i]].
struct TableBorderEditor::Sets
{
    std::vector<TableCellGeometry> Whole;
    std::vector<TCellNeighbors> WholeNeighbors;
    std::vector<int32_t> ScopeIndexes; // into Whole
    std::vector<TCellNeighbors> ScopeNeighbors;
    std::vector<bool> InScope; // by index into Whole
};

// Sorting by row, then cell, is required by the binary search in Build.
void TableBorderEditor::SetScope(std::vector<TableCellRef> cells, bool wholeTable)
{
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    scope_ = std::move(cells);
    wholeTable_ = wholeTable;
}

// Computed afresh at each call, so changes to the rows in between are seen. A scope entry that
// matches no cell of the table is dropped silently.
TableBorderEditor::Sets TableBorderEditor::Build() const
{
    Sets sets;
    sets.Whole = TableCellsOf(rows_);
    sets.WholeNeighbors = BuildCellNeighbors(sets.Whole);
    sets.InScope.assign(sets.Whole.size(), false);
    std::vector<TableCellGeometry> scoped;
    for (size_t i = 0; i < sets.Whole.size(); ++i) {
        const TableCellRef ref{sets.Whole[i].Row, sets.Whole[i].Cell};
        if (!std::binary_search(scope_.begin(), scope_.end(), ref))
            continue;
        sets.InScope[i] = true;
        sets.ScopeIndexes.push_back(int32_t(i));
        scoped.push_back(sets.Whole[i]);
    }
    // Built from the scoped cells alone: a side that meets only cells beyond the scope has no
    // neighbour here and therefore counts as outer.
    sets.ScopeNeighbors = BuildCellNeighbors(scoped);
    return sets;
}

// Const, yet it hands out a writable line, because rows_ refers to records owned elsewhere.
TBorderLine &TableBorderEditor::Side(const TableCellGeometry &cell, TCellSide side) const
{
    return rows_[cell.Row].Cells[cell.Cell].Borders[side];
}

BorderRegions TableBorderEditor::Gather() const
{
    BorderRegions regions{};
    // A region that no side reaches keeps this marker; a scope of one cell leaves both inside
    // regions so.
    for (TBorderLine &region : regions)
        region.Type = kRegionNotGathered;
    const Sets sets = Build();
    for (size_t i = 0; i < sets.ScopeIndexes.size(); ++i) {
        const int32_t g = sets.ScopeIndexes[i];
        for (const TCellSide side : {csLeft, csTop, csRight, csBottom}) {
            TBorderLine &region =
                regions[sets.ScopeNeighbors[i].Has(side) ? InsideRegion(side) : OuterRegion(side)];
            const TBorderLine &own = Side(sets.Whole[g], side);
            if (!sets.WholeNeighbors[g].Has(side)) {
                Contribute(region, own);
                continue;
            }
            // The stronger of the two stored lines is the one shown, the cell's own on a tie. Each
            // neighbour contributes separately, so a cell above two narrower ones with different
            // lines can make the region mixed by itself.
            for (const int32_t n : sets.WholeNeighbors[g].On(side)) {
                const TBorderLine &facing = Side(sets.Whole[n], FacingSide(side));
                Contribute(region, CompareBorderLines(own, facing) >= 0 ? own : facing);
            }
        }
    }
    return regions;
}

int TableBorderEditor::PreviewRows() const
{
    const Sets sets = Build();
    return std::any_of(sets.ScopeNeighbors.begin(), sets.ScopeNeighbors.end(),
                       [](const TCellNeighbors &n) { return n.Has(csTop) || n.Has(csBottom); })
               ? 2
               : 1;
}

int TableBorderEditor::PreviewColumns() const
{
    const Sets sets = Build();
    return std::any_of(sets.ScopeNeighbors.begin(), sets.ScopeNeighbors.end(),
                       [](const TCellNeighbors &n) { return n.Has(csLeft) || n.Has(csRight); })
               ? 2
               : 1;
}

// The neighbour n takes the line on side unless that would break a line of a cell beyond
// the scope: it does when every cell it meets there is edited, or when the line is weaker
// than its own and stronger than none of the lines it meets.
void TableBorderEditor::SetSideOfNeighbour(const Sets &sets, int32_t n, TCellSide side,
                                           const TBorderLine &line)
{
    const TableCellGeometry &cell = sets.Whole[n];
    const std::vector<int32_t> &adjoining = sets.WholeNeighbors[n].On(side);
    bool takes = wholeTable_;
    if (!takes && std::all_of(adjoining.begin(), adjoining.end(),
                              [&sets](int32_t a) { return bool(sets.InScope[a]); })) {
        takes = true;
        // A neighbour above or below may reach past the edited cells where their row has already
        // ended, and no cell there appears in adjoining. So the first and last cell of a row
        // refuse the line when they overhang by more than kNearTwips.
        if ((side == csTop || side == csBottom) && !adjoining.empty()) {
            int32_t leftmost = INT32_MAX, rightmost = INT32_MIN;
            for (const int32_t a : adjoining) {
                leftmost = std::min(leftmost, sets.Whole[a].Left);
                rightmost = std::max(rightmost, sets.Whole[a].Right);
            }
            const int32_t last = std::min(rows_[cell.Row].CellCount, kMaxTableCells) - 1;
            if (cell.Cell == 0 && cell.Left < leftmost - kNearTwips)
                takes = false;
            if (cell.Cell == last && cell.Right > rightmost + kNearTwips)
                takes = false;
        }
    }
    // A stronger line left here would outshine the new one. Apply has already stored the line in
    // the edited cell, which therefore compares equal and does not block; a weaker line on a cell
    // beyond the scope does.
    if (!takes && CompareBorderLines(line, Side(cell, side)) < 0)
        takes = std::none_of(adjoining.begin(), adjoining.end(), [&](int32_t a) {
            return CompareBorderLines(line, Side(sets.Whole[a], FacingSide(side))) > 0;
        });
    if (takes)
        Side(cell, side) = line;
}

// A region in both masks is removed, since remove is tested first. Clearing bit r of both masks
// leaves region r untouched.
void TableBorderEditor::Apply(uint8_t remove, uint8_t set, bool paste, const TBorderLine &chosen)
{
    const Sets sets = Build();
    const uint8_t regions = remove | set;
    for (size_t i = 0; i < sets.ScopeIndexes.size(); ++i) {
        const int32_t g = sets.ScopeIndexes[i];
        const TCellNeighbors &inScope = sets.ScopeNeighbors[i];
        for (int r = kBorderRegionCount - 1; r >= 0; --r) {
            if (!(regions & (1u << r)))
                continue;
            TBorderLine line = chosen;
            if (remove & (1u << r)) {
                line = NoBorderLine();
            } else if (paste) {
                const TBorderLine &slot = clipboard.Slots[r];
                if (slot.Type < 0)
                    continue;
                // Rebuilt so that a leftover width or colour in the slot is not pasted along with
                // "no line".
                line = slot.Type == kNoBorderLine ? NoBorderLine() : slot;
            }
            // The cell's own side must be written before its neighbours, because
            // SetSideOfNeighbour compares against it.
            const auto setSide = [&](TCellSide side) {
                Side(sets.Whole[g], side) = line;
                for (const int32_t n : sets.WholeNeighbors[g].On(side))
                    SetSideOfNeighbour(sets, n, FacingSide(side), line);
            };
            if (r < brInsideHorizontal) {
                if (!inScope.Has(TCellSide(r)))
                    setSide(TCellSide(r));
                continue;
            }
            // Both cells at an inside edge are in the scope and each writes its own side: with two
            // stacked cells the upper sets its bottom, the lower its top.
            for (const TCellSide side : r == brInsideHorizontal ? std::array{csTop, csBottom}
                                                                : std::array{csLeft, csRight})
                if (inScope.Has(side))
                    setSide(side);
        }
    }
}

// A mixed or ungathered region never has the single type, so it always gets the line. Region 4,
// for instance, becomes mask 16.
void TableBorderEditor::Toggle(int region, const TBorderLine &chosen)
{
    const TBorderLine shown = Gather()[region];
    const bool same = shown.Type == kSingleBorderLine && shown.Width == chosen.Width &&
                      shown.Color == chosen.Color;
    const uint8_t bit = uint8_t(1u << region);
    Apply(same ? bit : 0, same ? 0 : bit, false, chosen);
}

bool TableBorderEditor::CanCopyBorder(int hovered) const
{
    return hovered != kNoRegion && IsLineOrNone(Gather()[hovered]);
}

// After a copy of all borders slot 0 holds the outer left line, not a single copied one, hence the
// AllMode test.
bool TableBorderEditor::CanPasteBorder(int hovered) const
{
    return !clipboard.AllMode && clipboard.Filled && hovered != kNoRegion &&
           IsLineOrNone(clipboard.Slots[0]);
}

bool TableBorderEditor::CanPasteAllBorders() const
{
    return clipboard.AllMode &&
           std::any_of(clipboard.Slots.begin(), clipboard.Slots.end(), IsLineOrNone);
}

// The line goes to slot 0 whatever its region. The caller must have ruled out kNoRegion, which
// would index past the six regions.
void TableBorderEditor::CopyBorder(int hovered) const
{
    clipboard.Slots[0] = Gather()[hovered];
    clipboard.AllMode = false;
    clipboard.Filled = true;
}

// Markers of mixed and ungathered regions are copied too; a later paste skips those slots.
void TableBorderEditor::CopyAllBorders() const
{
    clipboard.Slots = Gather();
    clipboard.AllMode = true;
    clipboard.Filled = true;
}

// Apply reads the slot numbered like the region, so the line is first copied there; for region 3
// that is slot 3 and mask 8. Slot 0 keeps the line for further pastes.
void TableBorderEditor::PasteBorder(int hovered, const TBorderLine &chosen)
{
    clipboard.Slots[hovered] = clipboard.Slots[0];
    Apply(0, uint8_t(1u << hovered), true, chosen);
}

void TableBorderEditor::PasteAllBorders(const TBorderLine &chosen)
{
    Apply(0, kAllRegions, true, chosen);
}

std::string BorderRegionHint(const TBorderLine &region)
{
    if (region.Type == kRegionNotGathered)
        return {};
    if (region.Type == kNoBorderLine)
        return "No border";
    if (region.Type == kRegionMixed)
        return "Mix of different border types";
    return "Width: " + platform::WideToUtf8(FormatTwentiethsAsPoints(region.Width)) +
           " pt\rColor: " + std::string(TColorManager::GetColorName(uint32_t(region.Color)));
}

std::array<QRect, kBorderRegionCount> BorderHitRects(const QRect &table, int rows, int columns)
{
    const int left = table.left(), top = table.top();
    // Computed from the size because QRect::right() and bottom() give the last pixel inside, one
    // less than the edge meant here.
    const int right = table.left() + table.width(), bottom = table.top() + table.height();
    std::array<QRect, kBorderRegionCount> rects;
    // The two-point constructor includes both corners: an edge at 10 is hit from 5 to 14.
    rects[brOuterLeft] = QRect(QPoint(left - kHitHalf - 1, top), QPoint(left + kHitHalf, bottom));
    rects[brOuterTop] = QRect(QPoint(left, top - kHitHalf - 1), QPoint(right, top + kHitHalf));
    rects[brOuterRight] =
        QRect(QPoint(right - kHitHalf - 1, top), QPoint(right + kHitHalf, bottom));
    rects[brOuterBottom] =
        QRect(QPoint(left, bottom - kHitHalf - 1), QPoint(right, bottom + kHitHalf));
    // Centred between the edges: from 0 to 100 the band starts at 45 and covers 45 to 53. Without
    // a second row the rectangle stays empty and is never hit.
    if (rows > 1)
        rects[brInsideHorizontal] = QRect(left + kHitHalf, (top + bottom - kInsideHitSize) / 2,
                                          right - left - 2 * kHitHalf, kInsideHitSize);
    if (columns > 1)
        rects[brInsideVertical] =
            QRect((left + right - kInsideHitSize) / 2, top, kInsideHitSize, bottom - top);
    return rects;
}

// The extra pixel around the current region stops the hover from flickering at its border. Where
// rectangles overlap, as at the corners, the lower region number wins, so outer regions go before
// inside ones.
int HoveredBorderRegion(const std::array<QRect, kBorderRegionCount> &rects, QPoint point,
                        int current)
{
    if (current != kNoRegion && rects[current].adjusted(-1, -1, 1, 1).contains(point))
        return current;
    for (int r = 0; r < kBorderRegionCount; ++r)
        if (!rects[r].isEmpty() && rects[r].contains(point))
            return r;
    return kNoRegion;
}
