#pragma once
// Text flowing around floating shapes: the obstacles a paragraph box gathers from the
// shapes of its page, where the shapes anchored in a placed line go, and the free
// stretches of a row between obstacles that the paragraph's lines are fitted into.
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

class TBox;
class TLine;
class TPage;
class TPar;
class TShape;
struct PlacementFrame;

// One free stretch of a row, twips in the box's text area: [Left, Right).
struct FlowSegment
{
    int32_t Left = 0;
    int32_t Right = 0;
};

// The rectangles text keeps clear of in box, twips in its text area (from the inner left
// and the inner top), for the paragraph par flowing into it.
std::vector<TRect> GatherObstacles(TBox &box, const TPar &par);
// The stretches of [left, right) that no obstacle crosses between top and bottom.
std::vector<FlowSegment> FreeSegments(const std::vector<TRect> &obstacles, int32_t top,
                                      int32_t bottom, int32_t left, int32_t right);
// Where a row of height that found no room at top may go next: the nearest obstacle
// bottom below top among the obstacles in its way.
int32_t NextFlowTop(const std::vector<TRect> &obstacles, int32_t top, int32_t height);
// Whether any obstacle reaches below y.
bool HasObstacleBelow(const std::vector<TRect> &obstacles, int32_t y);
// Whether a shape of page.Shapes from index first on keeps text off a place where a line of
// story is already placed on the page (same kind of text: in tables or outside them). Only
// then must what was placed be made again; later lines flow around it anyway.
bool NewObstaclesMeetPlacedLines(TPage &page, size_t first, uint8_t story);
// The lowest bottom, in box's text area, of the obstacles anchored in paragraphs from
// firstPar to lastPar; 0 when there is none.
int32_t LowestAnchoredObstacle(TBox &box, int32_t firstPar, int32_t lastPar);

// The key of a flow layout of par around obstacles from top at width (never 0); whether
// every line of par was made by the flow layout of key, or by one flow layout; and the
// lines of par marked as made by it.
uint64_t FlowLayoutKey(const TPar &par, const std::vector<TRect> &obstacles, int32_t top,
                       int32_t width);
bool HasFlowLayout(const TPar &par, uint64_t key);
bool HasAnyFlowLayout(const TPar &par);
void MarkFlowLayout(TPar &par, uint64_t key);

// The page and anchor box of line as placement reads them.
PlacementFrame MakePlacementFrame(TBox &box, const TLine &line);
// Positions the floating shapes anchored in line that are not on its page yet and adds
// them to the page; true when one was.
bool PlaceAnchoredShapes(TBox &box, const TLine &line);
// Once a page is built: the shapes placed with a line that a later build of the page moved
// on to the next page leave it; that page places them with their anchor.
void DropShapesAnchoredElsewhere(TPage &page);
// The page rectangle of a box's text area origin: the sum of its and its ancestors' lefts
// and tops below the page, plus its inner left and top margins.
TPoint TextAreaOrigin(const TBox &box);
