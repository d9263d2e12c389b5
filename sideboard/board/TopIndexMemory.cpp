/*
 * Carries a scroll request in the sign of a remembered top row; even row 0 can be marked, as -1.
 */
#include "sideboard/board/TopIndexMemory.h"

int32_t MarkTopIndexForScroll(int32_t memory)
{
    return memory < 0 ? memory : -(memory + 1);
}

int32_t ScrollTopToShow(int32_t top, int32_t index, int32_t visibleRows)
{
    if (index < top)
        return index;
    // With top 2 and 5 visible rows, index 8 gives 4, so rows 4 to 8 show.
    if (index - visibleRows >= top)
        return index - visibleRows + 1;
    return top;
}

int32_t ResolveTopIndex(int32_t memory, int32_t index, int32_t visibleRows)
{
    if (memory >= 0)
        return memory;
    const int32_t top = -(memory + 1);
    return index < 0 ? top : ScrollTopToShow(top, index, visibleRows);
}
