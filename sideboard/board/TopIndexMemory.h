#pragma once
// The first visible row that a list page keeps per document. A negative memory -(t + 1)
// means: the first row was t, and the current item is to come into view at the next
// refresh.
#include <cstdint>

// The memory marked for the current item to be scrolled into view.
int32_t MarkTopIndexForScroll(int32_t memory);
// The least scrolling from top that shows the index among visible rows.
int32_t ScrollTopToShow(int32_t top, int32_t index, int32_t visibleRows);
// The first row the memory gives for the current index (a mark resolved, a plain top kept).
int32_t ResolveTopIndex(int32_t memory, int32_t index, int32_t visibleRows);
