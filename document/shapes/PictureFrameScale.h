#pragma once
// The scales that show a picture at the size of the frame a file gives it.
#include "document/shapes/TShapeProps.h"

#include <cstdint>

constexpr int32_t kMinPictureScalePercent = 1;
constexpr int32_t kMaxPictureScalePercent = 1000;

// Sets the scales that fit the picture to a frame of the given size in twips; a side of 0
// is not given and keeps its scale. A frame no scale in range reaches from the picture's
// natural size (a one-pixel fill stretched over a square) becomes the natural size, so
// the picture is shown as large as the author made it; a side not given then follows the
// other in proportion.
void ScalePictureToFrame(TShapeProps &props, double width, double height);
