#pragma once
// Scans over the pixels of a picture: the colours it uses and the margins around its
// content.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <vector>

class QImage;

// Adds every colour (0xRRGGBB) not yet in the list, row by row from the last row, and
// stops after the row in which the list passes 256 colours. A picture with transparency
// adds white too.
void CollectColors(const QImage &picture, std::vector<uint32_t> &colors);

// The part of the picture worth keeping: its edges move inwards over rows and columns of
// the background colour, keeping a 5-pixel margin around the content and at least 10
// pixels each way.
TRect TrimBitmapMargins(const QImage &picture, uint32_t background);
