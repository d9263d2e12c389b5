/*
 * Computes, from rectangles and sizes alone, how a long drop-down splits into columns and where
 * the colour pop-up goes.
 */
#include "app/shell/toolbars/ToolbarDropDownPlacing.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxItemsPerColumn = 12;
constexpr int32_t kPlainStyleShift = 2;

int32_t CeilDiv(int32_t a, int32_t b)
{
    // Rounds up, for positive operands: 25 items at 12 a column need 3 columns.
    return (a + b - 1) / b;
}

} // namespace

TMenuColumns DropDownColumns(int32_t items, int32_t itemHeight, const TRect &button,
                             const TRect &workArea, int32_t menuMargin)
{
    if (items <= 0 || itemHeight <= 0)
        return {};
    const int32_t available = std::max(workArea.bottom - button.bottom, button.top - workArea.top);
    // A button with less room than one item still gets one item a column.
    const int32_t fit = std::clamp((available - menuMargin) / itemHeight, 1, kMaxItemsPerColumn);
    const int32_t columns = CeilDiv(items, fit);
    // Dividing again evens out the columns: 25 items in 3 columns give 9, 9 and 7 instead of 12,
    // 12 and 1.
    return {CeilDiv(items, columns), columns};
}

TPoint ColorPopupPosition(const TRect &button, int32_t width, int32_t height, const TRect &workArea,
                          bool visualStyles)
{
    const int32_t left = button.left + (visualStyles ? 0 : kPlainStyleShift);
    const int32_t top =
        button.bottom + height > workArea.bottom ? button.top - height : button.bottom;
    // The smaller value pulls a pop-up that would pass the right edge back to end on it.
    return {std::min(left, workArea.right - width), top};
}
