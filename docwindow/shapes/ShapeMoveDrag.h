#pragma once
// Moving the selected floating shapes with the mouse: the line a moved shape is anchored
// to on its page, and the target rectangles and placement frames ocFormatPictureShapes takes.
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

class TBox;
class TDoc;
class TLine;
class TPage;

// Whether a screen point lies the system's drag distance from another: as far
// horizontally as the drag width or vertically as the drag height.
bool BeyondDragDistance(TPoint from, TPoint to);
// View pixels across as twips at the document's zoom.
int32_t PixelsToTwipsX(const TDoc &doc, int32_t pixels);

// The line of the page in the story that anchors a shape whose top-left corner is at
// topLeft (page twips): the nearest whose top lies at or above the shape's top (when none
// does, the nearest below), ties going to the nearest line starting left of the shape;
// row ends never anchor. nullptr when the page shows no line of the story.
TLine *NearestAnchorLine(TPage &page, uint8_t story, TPoint topLeft);

// The positions (page twips) a shape moved on the page snaps to: for the page and every
// box in it, its outer and inner left and right edges (top and bottom when vertical), each
// also less the shape's extent so that the shape's far edge snaps as well.
std::vector<int32_t> CollectSnapLines(const TBox &page, int32_t extent, bool vertical);
