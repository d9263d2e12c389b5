#pragma once
// Palette storage for pictures with few colours, and reduction of true-colour pictures
// to a palette (octree quantizer, dithering from 64 colours up).
#include "foundation/pictures/TBitmap.h"

#include <functional>

// Stores the bitmap with 1, 4 or 8 bits per pixel and a sorted palette of its colours;
// a transparent bitmap's transparent colour becomes white. Left as it was when it has
// more than 256 colours.
void ConvertToPaletteBitmap(TBitmap &bitmap);

// While on (the eBook export sets it around its calls) 3-16 colours are stored with 8
// bits per pixel and 17 palette entries.
void SetPaletteBitmapsForEbook(bool on);

using LineProgress = std::function<void(int32_t linesDone)>;
// An 8-bit bitmap with a palette of 2^(n+1) colours, n 0-7; progress, when given, hears
// the number of lines done after each line.
TBitmap ReduceColorDepth(const TBitmap &bitmap, int32_t n, const LineProgress &progress = {});
