#pragma once
// Keys on selected floating shapes: Tab and Shift+Tab move the selection to the next or
// previous shape; the arrow keys nudge the shapes (Shift: resize them), by 20 twips a
// press and by 160 once a key is held for more than two seconds.
#include "document/shapes/TShapeProps.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TDoc;

constexpr int32_t kShapeNudgeStep = 20;
constexpr int32_t kShapeNudgeHeldFactor = 8;
constexpr uint32_t kShapeNudgeHeldMs = 2000;
// A resize keeps each side within these (twips).
constexpr int32_t kMinNudgedShapeSide = 360;
constexpr int32_t kMaxNudgedShapeSide = 31680;

// The properties the arrow key gives each shape, in the list's order; a shape the key
// leaves alone keeps its own.
std::vector<TShapeProps> NudgedShapeProps(const TDoc &doc, const std::vector<ObjectHandle> &shapes,
                                          uint8_t key, bool shift, int32_t step);
// The shape Tab selects after current (backwards: before it), round the document; none
// when there is no other.
ObjectHandle NextShapeForTab(TDoc &doc, ObjectHandle current, bool backwards);

// True when the key was handled. nudgeStart: the tick the arrow key went down first, 0
// when it is not held.
bool HandleShapeContextKey(TDoc &doc, uint8_t shift, uint8_t key, uint32_t &nudgeStart);
