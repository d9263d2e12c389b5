#pragma once
// The borders of a table part's cells gathered as pixel segments relative to the table
// box, before they are drawn: the stronger border wins where cells share an edge, and
// segments reach half the crossing borders' width past their ends so corners close.
#include "layout/tables/BorderSegments.h"

#include <vector>

class TCellBox;

// A line that is no border but a gridline: drawn only while gridlines are shown.
bool IsGridline(const TBorderLine &line);

// cells: plain cell boxes with their pixel offsets from the table box. Without
// gridlines, borders without a line are left out; in the draft views a cell shows its
// top border only where it starts and its bottom border only where its text ends.
struct PlacedCell
{
    const TCellBox *Cell;
    int32_t Dx = 0; // pixels: a borrowed header cell's shift
};
BorderSegments GatherTableBorders(const std::vector<PlacedCell> &cells, bool gridlines, bool draft);
