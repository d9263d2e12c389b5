#pragma once
// The borders of a table's cells gathered as segments before drawing, so that where two
// cells share an edge only the stronger border shows and corners close. Positions are
// pixels relative to the table box.
#include "document/TBorderSet.h"
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct BorderSegment
{
    int32_t Pos = 0;   // y of a horizontal, x of a vertical border
    int32_t Start = 0; // along it, end exclusive
    int32_t End = 0;
    TBorderLine Line{};
};

class BorderSegments
{
public:
    // Adds a segment; where it overlaps one at the same position the stronger border
    // wins the overlap and the weaker one keeps only what lies around it.
    void Add(bool vertical, const TBorderLine &line, int32_t pos, int32_t start, int32_t end);
    // The segments of a direction by position and start, neighbours with equal borders
    // joined.
    std::vector<BorderSegment> Merged(bool vertical) const;
    void Clear();

private:
    using Lane = std::vector<BorderSegment>; // ordered, not overlapping
    std::map<int32_t, Lane> lanes_[2];
};

// Draws the segments inside a box of the size: thickness(line) pixels across, centred
// on the position; fill receives each rectangle and the segment's line.
void DrawBorderSegments(const std::vector<BorderSegment> &segments, bool vertical, int32_t boxWidth,
                        int32_t boxHeight,
                        const std::function<int32_t(const TBorderLine &)> &thickness,
                        const std::function<void(const TRect &, const TBorderLine &)> &fill);
