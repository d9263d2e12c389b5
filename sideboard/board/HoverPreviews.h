#pragma once
// Whether a side panel may show the item under the pointer in the document now: the
// "View" option asks for it (command 6510), no window holds the mouse and the program is
// the active application.
#include <cstdint>

// The bit of the "View" "Flags" option that turns hover previews on.
constexpr int32_t kViewFlagHoverPreviews = 0x200;

bool HoverPreviewsOn();
bool HoverPreviewsAllowedNow();
