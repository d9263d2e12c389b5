#pragma once
// The tight wrap outline of a picture: the outline of the picture's grid creeps inward
// over background cells from every side until it meets content, and is then simplified.
#include "document/shapes/TShapeProps.h"

#include <vector>

class QImage;

// The outline of the non-background pixels of image in 0..21600 units of its rectangle;
// the default square when fewer than three points remain.
std::vector<WrapPoint> TraceWrapContour(const QImage &image);
