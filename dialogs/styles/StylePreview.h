#pragma once
// One entry of the Styles page's list: the style's name (with its hot key) drawn in the
// style's own character format, its size held between 4 and 14 points so that every entry
// fits its row.
#include "document/TCharAttrs.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <cstdint>

class QImage;
class TStyle;

constexpr int32_t kStylePreviewMinHalfPoints = 8;
constexpr int32_t kStylePreviewMaxHalfPoints = 28;

struct TStylePreview
{
    WideString Text;
    TCharAttrs Format; // resolved through the base chain, size clamped
};

TStylePreview MakeStylePreview(const TStyle &style);

// Fills rect of canvas with the entry; a selected entry gets a blue frame.
void DrawStylePreview(const TStylePreview &preview, bool selected, const TRect &rect,
                      QImage &canvas);
