#pragma once
// What placing a floating shape reads of the page that holds its anchor line and of the
// box of that line, all twips. Layout fills it; placement itself needs no boxes, so the
// window and the editing code can turn rectangles into stored offsets the same way.
#include "foundation/Geometry.h"

#include <cstdint>

struct PlacementFrame
{
    int32_t PageIndex = 0;  // 0 for the first page
    int32_t PageWidth = 0;  // PW
    int32_t PageHeight = 0; // PH
    // Margins for this page (left and right swapped on odd pages when mirrored).
    int32_t MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
    int32_t TextWidth = 0;  // the section's
    int32_t BodyTop = 0;    // BT: where the body starts
    int32_t BodyBottom = 0; // BB: the body's end measured from the page bottom
    // The anchor box: its width, the insets of its text area, and the sums of the lefts
    // and tops of it and its ancestors below the page.
    int32_t BoxWidth = 0;
    int32_t InsetLeft = 0, InsetTop = 0, InsetRight = 0;
    int32_t ChainLeft = 0, ChainTop = 0;
    bool InHeaderFooter = false;
    bool InBottomAnchoredBox = false; // a footer growing upward encloses the anchor box
    bool InTable = false;
    // The anchor paragraph: its indents and its top in the anchor box.
    int32_t ParLeftIndent = 0, ParRightIndent = 0;
    int32_t ParTop = 0;
    uint8_t ViewMode = 0;
    int32_t WindowTextWidth = 0; // text width of the window-wrapped draft view
};
