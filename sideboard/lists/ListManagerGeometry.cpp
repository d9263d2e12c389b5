/*
 * Splits the height left under the combo box into equal items, keeping at least one item of at
 * least one pixel.
 */
#include "sideboard/lists/ListManagerGeometry.h"

#include <algorithm>

namespace {
constexpr int32_t kUnitsBelow = 5;
} // namespace

TListManagerGeometry LayOutListManager(int32_t height, int32_t comboHeight, int32_t unit,
                                       int32_t gap, int32_t itemUnit)
{
    TListManagerGeometry g;
    const int32_t available = height - comboHeight - kUnitsBelow * unit;
    // Height 400, combo 20, unit 4, gap 6 and item unit 60 leave 360 available: 354 / 60 gives 5
    // items, each 360 / 5 = 72 high.
    g.ItemCount = std::max(1, (available - gap) / std::max(1, itemUnit));
    g.ItemHeight = std::max(1, available / g.ItemCount);
    g.ListTop = comboHeight + gap;
    return g;
}
