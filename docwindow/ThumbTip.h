#pragma once
// What the tip beside a dragged vertical thumb shows: the page the thumb position stands
// for and, in print layout, its number, then the headings in force there (the heading
// with its parents above it and the deeper headings that follow on the page).
#include "platform/StringTypes.h"

#include <cstdint>

class QFontMetrics;
class TDoc;

// viewCentre is the view's centre that the thumb position stands for (the position plus
// half the text height). The page among the built ones whose centre is nearest, moved
// back to one that holds main text; -1 when no page does.
int32_t ThumbTipPage(TDoc &doc, int32_t viewCentre);

// Lines separated by carriage returns, each heading indented by 7 spaces per line before
// it and shortened with an ellipsis to lineWidth pixels in the metrics' font.
WideString ThumbTipText(TDoc &doc, int32_t page, int32_t viewCentre, const QFontMetrics &metrics,
                        int32_t lineWidth);
