/*
 * Classifies shapes by layer and by whether they take part in stacking, and lists a document's
 * shapes in stacking order.
 */
#include "document/ShapeStacking.h"

#include "document/TDoc.h"
#include "document/TShape.h"

#include <algorithm>
#include <tuple>

bool TakesPartInStacking(const TShape &shape)
{
    return shape.Props.WrapKind != 0 && !(shape.Flags & kShapeRemoved);
}

bool InHeaderFooterLayer(const TShape &shape)
{
    return shape.Layer == kShapeLayerHeaderFooter;
}

bool InSameLayer(const TShape &a, const TShape &b)
{
    return InHeaderFooterLayer(a) == InHeaderFooterLayer(b);
}

std::vector<ObjectHandle> ShapesInStackingOrder(const TDoc &doc)
{
    std::vector<ObjectHandle> order;
    // Handles start at 1, and a handle without a shape is skipped.
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (doc.Shape(h))
            order.push_back(h);
    const auto key = [&doc](ObjectHandle h) {
        const TShape &shape = *doc.Shape(h);
        // False sorts before true, so header and footer shapes come first. The handle breaks ties,
        // giving equal stacking orders a fixed sequence.
        return std::tuple(!InHeaderFooterLayer(shape), shape.Props.StackingOrder, h);
    };
    std::sort(order.begin(), order.end(),
              [&key](ObjectHandle a, ObjectHandle b) { return key(a) < key(b); });
    return order;
}
