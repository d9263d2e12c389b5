#pragma once
// After loading: every shape's type, the properties a floating picture frame needs for
// its wrap kind, rectangles made sound, and the z-orders of each layer renumbered
// 0, 1, 2, ... in their order.
#include <cstdint>

class TDoc;

// Sides further from the page origin than this are brought back to it (twips).
constexpr int32_t kMaxShapeCoordinate = 0x7FFFFF;

void NormalizeShapes(TDoc &doc);
