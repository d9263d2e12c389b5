/*
 * Undoes and applies the PNG row filters, which store a byte as its difference from a guess based
 * on the bytes to the left, above and upper left. Sums and differences wrap at 256, so adding the
 * same guess back restores the byte. The previous row must hold unfiltered bytes.
 */
#include "foundation/pictures/PngFilters.h"

#include <cstdlib>

namespace {

// The nearest of left, above and upper left to their linear prediction, ties in that
// order; written with few branches for the decoder's inner loop.
inline uint8_t Paeth(int left, int above, int upperLeft)
{
    // The prediction is left + above - upperLeft, so its distance from left is |above -
    // upperLeft|. For left 10, above 20 and upper left 12 the distances are 8, 2 and 6, and above
    // is chosen.
    int best = std::abs(above - upperLeft); // distance of the prediction from left
    const int fromAbove = std::abs(left - upperLeft);
    const int fromUpperLeft = std::abs(left + above - 2 * upperLeft);
    int chosen = left;
    if (fromAbove < best)
        best = fromAbove, chosen = above;
    if (fromUpperLeft < best)
        chosen = upperLeft;
    return uint8_t(chosen);
}

} // namespace

bool UnfilterPngRow(uint8_t filter, uint8_t *row, const uint8_t *previous, size_t length,
                    size_t distance)
{
    switch (filter) {
    case kPngFilterNone:
        return true;
    case kPngFilterSub:
        // The first pixel has no left neighbour and stays as it is. The loop must run forwards,
        // because it adds bytes it has already restored.
        for (size_t i = distance; i < length; ++i)
            row[i] = uint8_t(row[i] + row[i - distance]);
        return true;
    case kPngFilterUp:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(row[i] + previous[i]);
        return true;
    case kPngFilterAverage:
        for (size_t i = 0; i < length; ++i) {
            const unsigned left = i >= distance ? row[i - distance] : 0;
            // The sum is halved before it is cut to a byte: 200 and 100 give 150, where a wrapped
            // sum would give 22.
            row[i] = uint8_t(row[i] + (left + previous[i]) / 2);
        }
        return true;
    case kPngFilterPaeth:
        // In the first pixel left and upper left count as 0, for which Paeth always picks above.
        for (size_t i = 0; i < distance && i < length; ++i)
            row[i] = uint8_t(row[i] + previous[i]);
        for (size_t i = distance; i < length; ++i)
            row[i] =
                uint8_t(row[i] + Paeth(row[i - distance], previous[i], previous[i - distance]));
        return true;
    default:
        return false;
    }
}

void FilterPngRow(uint8_t filter, const uint8_t *row, const uint8_t *previous, size_t length,
                  size_t distance, uint8_t *out)
{
    // Neighbours are read from the unfiltered row, so out must be a separate buffer.
    for (size_t i = 0; i < length; ++i) {
        const uint8_t left = i >= distance ? row[i - distance] : 0;
        const uint8_t upperLeft = i >= distance ? previous[i - distance] : 0;
        uint8_t predicted = 0;
        switch (filter) {
        case kPngFilterSub:
            predicted = left;
            break;
        case kPngFilterUp:
            predicted = previous[i];
            break;
        case kPngFilterAverage:
            predicted = uint8_t((unsigned(left) + previous[i]) / 2);
            break;
        case kPngFilterPaeth:
            predicted = Paeth(left, previous[i], upperLeft);
            break;
        // No filter, like an unknown type, predicts 0 and so copies the byte.
        default:
            break;
        }
        out[i] = uint8_t(row[i] - predicted);
    }
}
