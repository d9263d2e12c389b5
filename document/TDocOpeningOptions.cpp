/*
 * Resets all options, then selects RTF from a memory buffer, kept by pointer, not copied.
 */
#include "document/TDocOpeningOptions.h"

void TDocOpeningOptions::Init(const uint8_t *buffer, int32_t length)
{
    *this = TDocOpeningOptions{};
    Source = 1;
    Format = dfRtf;
    Buffer = buffer;
    BufferLength = length;
}
