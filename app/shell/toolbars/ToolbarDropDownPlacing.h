#pragma once
// Where the toolbar's drop-downs go: the columns a long drop-down menu is split into so
// that it fits beside its button, and the place of the colour pop-up under its button.
#include "platform/PixelGeometry.h"

#include <cstdint>

struct TMenuColumns
{
    int32_t PerColumn = 1; // every PerColumn-th item starts a new column
    int32_t Columns = 1;
    bool operator==(const TMenuColumns &) const = default;
};

// At most 12 items a column, as many as fit in the larger of the room under and above
// the button; then the items are spread evenly over the columns needed.
TMenuColumns DropDownColumns(int32_t items, int32_t itemHeight, const TRect &button,
                             const TRect &workArea, int32_t menuMargin);

// Under the button, moved left to stay in the work area and above the button when it
// would pass the work area's bottom; 2 pixels to the right without visual styles.
TPoint ColorPopupPosition(const TRect &button, int32_t width, int32_t height, const TRect &workArea,
                          bool visualStyles);
