#pragma once
// The hint a ruler shows for the zone under the mouse.
#include "docwindow/rulers/RulerHitTest.h"
#include "platform/StringTypes.h"

// previewPosition: where the tab preview stands (twips), 0 when it is not shown. An empty
// text shows no hint.
AnsiString RulerHintText(const TRulerHit &hit, const TRulerState &state, int32_t previewPosition);
