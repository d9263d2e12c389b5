#pragma once
// A press of the left button on a floating shape outside the selection: it selects the
// shape, or with Shift or Ctrl adds it to the selected shapes or takes it out, and
// brings the caret to its anchor.
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;

// General/FlagsDOff bit: wrap points show at once when a tight or through picture is
// selected.
constexpr uint32_t kFlagsDOffShowWrapPointsOnSelect = 0x8;

struct ShapePress
{
    ObjectHandle Shape = kNoHandle;
    bool Shift = false;
    bool Ctrl = false;
    // Wrap points show at once for a tight or through picture chosen alone.
    bool ShowWrapPoints = false;
};

void PressOnShape(TDoc &doc, const ShapePress &press);
