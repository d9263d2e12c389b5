#pragma once
// Undo records of shapes: their properties, their place in the stacking order, the list
// of selected shapes and their pictures. Shapes are named by handle; a shape taken out of
// the document for undo keeps its handle (flag kShapeRemoved), so records stay valid.
#include "document/shapes/TShapeProps.h"
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDocGraphic;

// Swaps the shape's properties.
class TFormatShapeOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Shape = kNoHandle;
    int32_t AnchorPar = -1; // index
    TShapeProps Props;
};

// Swaps the shape's z-order value and renumbers the others of its layer between the old
// and the new value, so that no two share one.
class TChangeShapeZOrderOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Shape = kNoHandle;
    int32_t ZOrder = 0;
};

// Closes the gap a shape leaves in its layer's stacking order when it stops being
// floating, and opens it again on undo.
class TRemoveShapeFromZOrderOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Shape = kNoHandle;
};

// Makes the document's selected shapes the stored list (no exchange).
class TSelShapesOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    std::vector<ObjectHandle> Shapes;
};

// Swaps the shape's picture with the stored one.
class TChangeShapeGraphicOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    ~TChangeShapeGraphicOperation() override;
    void Apply() override;

    ObjectHandle Shape = kNoHandle;
    int32_t AnchorPar = -1; // index
    std::unique_ptr<TDocGraphic> Picture;
};

// Adds a record of the document's selected shapes to the open operation.
void RecordSelectedShapes(TDoc &doc);
