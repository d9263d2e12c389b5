#pragma once
// The borders page of Table Properties without its window: the six regions of the cells it
// edits (outer left, top, right, bottom, inside horizontal, inside vertical) gathered from
// the working row records, and lines applied to regions so that the sides shared with
// adjoining cells stay consistent. The border clipboard outlives every dialog of the run.
#include "dialogs/tables/TCellNeighbors.h"
#include "document/TBorderSet.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum TBorderRegion : int
{
    brOuterLeft = 0,
    brOuterTop,
    brOuterRight,
    brOuterBottom,
    brInsideHorizontal,
    brInsideVertical,
};
constexpr int kBorderRegionCount = 6;
constexpr uint8_t kAllRegions = 63, kOuterRegions = 15, kInsideRegions = 48;
constexpr uint8_t kNoRegion = 255;
// Line types of a gathered region besides the lines themselves.
constexpr int32_t kRegionNotGathered = -1;
constexpr int32_t kRegionMixed = INT32_MIN;

using BorderRegions = std::array<TBorderLine, kBorderRegionCount>;

struct BorderClipboard
{
    BorderRegions Slots{};
    bool AllMode = false;
    bool Filled = false;
};
BorderClipboard &TableBorderClipboard();

struct TableCellRef
{
    int32_t Row = 0;
    int32_t Cell = 0;
    bool operator==(const TableCellRef &) const = default;
    auto operator<=>(const TableCellRef &) const = default;
};

// "No line": type 255, width 0, the automatic colour.
TBorderLine NoBorderLine();
// A single line of width (twips) and colour.
TBorderLine SingleBorderLine(int32_t width, int32_t color);

class TableBorderEditor
{
public:
    explicit TableBorderEditor(std::vector<TTableRow> &rows) : rows_(rows) {}

    // The cells edited; wholeTable when they are every cell of the table.
    void SetScope(std::vector<TableCellRef> cells, bool wholeTable);
    const std::vector<TableCellRef> &Scope() const { return scope_; }

    // The six regions as the scope's cells and their neighbours show them.
    BorderRegions Gather() const;
    // 2 when a cell of the scope has a neighbour above or below (left or right) in it.
    int PreviewRows() const;
    int PreviewColumns() const;

    // Regions in remove lose their lines, regions in set get chosen (or, pasting, the
    // clipboard's slot: skipped when it was not gathered or mixed).
    void Apply(uint8_t remove, uint8_t set, bool paste, const TBorderLine &chosen);
    // A short click: a region showing exactly chosen loses it, any other gets it.
    void Toggle(int region, const TBorderLine &chosen);

    // The context menu's commands and whether they are offered.
    bool CanCopyBorder(int hovered) const;
    bool CanPasteBorder(int hovered) const;
    bool CanPasteAllBorders() const;
    void CopyBorder(int hovered) const;
    void CopyAllBorders() const;
    void PasteBorder(int hovered, const TBorderLine &chosen);
    void PasteAllBorders(const TBorderLine &chosen);

private:
    struct Sets;
    Sets Build() const;
    void SetSideOfNeighbour(const Sets &sets, int32_t n, TCellSide side, const TBorderLine &line);
    TBorderLine &Side(const TableCellGeometry &cell, TCellSide side) const;

    std::vector<TTableRow> &rows_;
    std::vector<TableCellRef> scope_;
    bool wholeTable_ = false;
};

// The hint of a region: "No border", "Mix of different border types" or its width and
// colour; empty for a region not gathered.
std::string BorderRegionHint(const TBorderLine &region);

// The six hit rectangles of a preview whose table spans table (pixels); the inside ones
// are empty without a second row or column.
std::array<QRect, kBorderRegionCount> BorderHitRects(const QRect &table, int rows, int columns);
// The region under point: the current one while point stays within its rectangle grown
// by a pixel, else the first rectangle holding point; kNoRegion for none.
int HoveredBorderRegion(const std::array<QRect, kBorderRegionCount> &rects, QPoint point,
                        int current);
