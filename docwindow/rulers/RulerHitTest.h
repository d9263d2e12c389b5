#pragma once
// What lies under a point of a ruler: the zone's code, the point's offset from the zone's
// reference line (the edge, marker or stop it moves), and the column gap or tab stop.
#include "docwindow/rulers/RulerLayout.h"

#include <cstdint>

enum TRulerHitCode : uint8_t
{
    rhNothing = 0,
    rhTabSelector = 1,
    rhLeftMargin = 2,
    rhLeftMarginEdge = 3,
    rhText = 4,
    rhRightMarginEdge = 5,
    rhRightMargin = 6,
    rhFirstIndent = 7,
    rhLeftIndent = 8,
    rhLeftIndentBox = 9,
    rhRightIndent = 10,
    rhTabStop = 11,
    rhColumnStrip = 12,
    rhTopMargin = 13,
    rhTopMarginEdge = 14,
    rhBottomMargin = 15,
    rhBottomMarginEdge = 16,
    rhInGap = 17,
    rhGapLeftEdge = 18,
    rhGapGrip = 19,
    rhGapRightEdge = 20,
    rhCellEdge = 21,
};

struct TRulerHit
{
    uint8_t Code = rhNothing; // TRulerHitCode
    int32_t Offset = 0;       // from the zone's reference line along the ruler
    int32_t Column = -1;      // the gap after this column
    int32_t Tab = -1;         // index in the tab table
};

TRulerHit RulerHitTest(const TRulerLayout &layout, const TRulerState &state, TPoint point,
                       const TRulerMetrics &metrics);
