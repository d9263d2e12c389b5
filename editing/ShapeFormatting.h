#pragma once
// ocFormatPictureShapes: new properties or a new stacking place for a list of shapes, as one undo
// step. New properties may turn an inline picture into a floating one (its placeholder
// gives way to an anchor field at the same place) and back; moves, resizes and new
// anchors from the document window arrive as target rectangles and become new
// properties.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "document/shapes/PlacementFrame.h"
#include "document/shapes/TShapeProps.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TDoc;

enum TShapeFormatMode : uint8_t
{
    sfmNewProperties = 0,
    sfmMove = 1,
    sfmResize = 2,
    sfmNewAnchor = 3,
    sfmOrder = 4,
};

enum TShapeOrder : uint8_t
{
    soBringForward = 0,
    soSendBackward = 1,
    soBringToFront = 2,
    soSendToBack = 3,
};

// Moves, resizes and new anchors of the shapes of a TFormatPictureShapesRequest.
struct TShapeTargets
{
    // Per shape: where it is to stand on its page (twips) and what placement reads of
    // that page and of the line that anchors it.
    std::vector<TRect> Rects;
    std::vector<PlacementFrame> Frames;
    TTextPos Anchor{-1, 0}; // the new anchor of sfmNewAnchor
};

// The shapes take what their mode (TShapeFormatMode) gives: Props for new properties,
// Order for the stacking order, Targets for moves, resizes and new anchors.
struct TFormatPictureShapesRequest
{
    static constexpr TOperationCode kCode = ocFormatPictureShapes;
    std::vector<ObjectHandle> Shapes{};
    uint8_t Mode = sfmNewProperties;
    std::vector<TShapeProps> Props{}; // one per shape
    uint8_t Order = soBringForward;   // TShapeOrder
    TShapeTargets Targets{};
};

void FormatPictureShapes(TDoc &doc, const TFormatPictureShapesRequest &request);
void RegisterShapeOperationHandlers();
