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

// Data of ocFormatPictureShapes is a std::vector<ObjectHandle>, Arg1 the mode byte and Arg2, by
// mode: std::vector<TShapeProps> (one per shape) for new properties, the order byte for the order,
// TShapeTargets for moves, resizes and new anchors.
struct TShapeTargets
{
    // Per shape: where it is to stand on its page (twips) and what placement reads of
    // that page and of the line that anchors it.
    std::vector<TRect> Rects;
    std::vector<PlacementFrame> Frames;
    TTextPos Anchor{-1, 0}; // the new anchor of mode 3
};

void FormatPictureShapes(TDoc &doc, const std::vector<ObjectHandle> &shapes, uint8_t mode,
                         const void *data);
void RegisterShapeOperationHandlers();
