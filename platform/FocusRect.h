#pragma once
// Transient marks drawn on a window's image by inverting pixels, so that drawing the
// same mark again removes it: the dotted focus rectangle and the dotted drag line.
// The image is of Format_RGB32 or Format_ARGB32_Premultiplied; pixels outside it are
// skipped.
#include "platform/PixelGeometry.h"

class QImage;

namespace platform {

// A one-pixel dotted frame along the inside of rect: every other pixel inverted.
void DrawFocusRect(QImage &image, const PixelRect &rect);

// Of every 8 pixels along the line, those at 0, 2 and 4 inverted: a vertical line at x
// from top to bottom (exclusive), or a horizontal one at y from left to right.
void InvertDottedVLine(QImage &image, int32_t x, int32_t top, int32_t bottom);
void InvertDottedHLine(QImage &image, int32_t y, int32_t left, int32_t right);

} // namespace platform
