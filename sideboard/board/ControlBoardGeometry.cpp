/*
 * Works out the width of a board and the rows of its page buttons in pixels, from button and gap
 * sizes scaled up from 96 dpi.
 */
#include "sideboard/board/ControlBoardGeometry.h"

#include "foundation/PanelMetrics.h"

#include <algorithm>

namespace {

constexpr int32_t kButtonCellAt96 = 32;
constexpr int32_t kButtonGapAt96 = 4;
constexpr int32_t kButtonsInMinWidth = 7;

int32_t CeilDiv(int32_t a, int32_t b)
{
    return (a + b - 1) / b;
}

} // namespace

int32_t CommandBarButtonSize()
{
    return ScaleFrom96Dpi(kButtonCellAt96);
}

int32_t CommandBarButtonGap()
{
    return ScaleFrom96Dpi(kButtonGapAt96);
}

int32_t ControlBoardMinWidth(int32_t buttonSize, int32_t gap)
{
    // Each button brings one gap and the row ends with one more, so 32 and 4 give 7 * 36 + 4 =
    // 256.
    return kButtonsInMinWidth * (buttonSize + gap) + gap;
}

int32_t GetControlBoardMinWidth()
{
    return ControlBoardMinWidth(CommandBarButtonSize(), CommandBarButtonGap());
}

int32_t ControlBoardWidth(int32_t extraWidth, int32_t minWidth, int32_t maxWidth)
{
    // The maximum wins, even when it is below minWidth.
    return std::min(minWidth + extraWidth, maxWidth);
}

TPageButtonRows ArrangePageButtons(int32_t count, int32_t width, int32_t buttonSize, int32_t gap)
{
    TPageButtonRows rows;
    if (count <= 0)
        return rows;
    // For 10 buttons of 32 with gap 4 in a width of 256, 7 fit, which makes 2 rows of 5, each 184
    // wide. At least 1 is taken, as a narrower board would lead to a division by zero.
    const int32_t fit = std::max(1, (width - gap) / (buttonSize + gap));
    rows.rows = CeilDiv(count, fit);
    rows.perRow = CeilDiv(count, rows.rows);
    rows.rowWidth = (buttonSize + gap) * rows.perRow + gap;
    return rows;
}

int32_t RowCentringShift(int32_t barWidth, int32_t left, int32_t right)
{
    // A row from 10 to 50 in a bar of 100 shifts by 20, leaving 30 free on each side.
    return (barWidth - right - left) / 2;
}
