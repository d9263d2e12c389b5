#pragma once
// The five PNG row filters. distance is the bytes of one pixel (at least 1); the row
// before the first row of an image or an interlace pass is all zeros.
#include <cstddef>
#include <cstdint>

enum PngFilter : uint8_t
{
    kPngFilterNone = 0,
    kPngFilterSub = 1,
    kPngFilterUp = 2,
    kPngFilterAverage = 3,
    kPngFilterPaeth = 4,
};

// Undoes the filter in place; false for a filter type PNG does not define.
bool UnfilterPngRow(uint8_t filter, uint8_t *row, const uint8_t *previous, size_t length,
                    size_t distance);

// Writes the filtered row into out.
void FilterPngRow(uint8_t filter, const uint8_t *row, const uint8_t *previous, size_t length,
                  size_t distance, uint8_t *out);
