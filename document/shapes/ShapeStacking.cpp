/*
 * Classifies shapes by layer and lists their handles in stacking order. The list is computed
 * afresh on each call and is not filtered by TakesPartInStacking, so inline and removed shapes
 * appear in it.
 */
#include "document/shapes/ShapeStacking.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"

#include <algorithm>

bool TakesPartInStacking(const TShape &shape)
{
    return shape.Props.WrapKind != kWrapInline && !(shape.Flags & kShapeRemoved);
}

bool InHeaderFooterLayer(const TShape &shape)
{
    return shape.Layer == kShapeLayerHeaderFooter;
}

bool InSameLayer(const TShape &a, const TShape &b)
{
    // Compares the two answers, not the Layer values, so two different values outside headers and
    // footers still count as one layer.
    return InHeaderFooterLayer(a) == InHeaderFooterLayer(b);
}

std::vector<ObjectHandle> ShapesInStackingOrder(const TDoc &doc)
{
    std::vector<ObjectHandle> order;
    // Handles run from 1 to the count inclusive. Skipping empty ones lets the comparison below
    // dereference without a test.
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (doc.Shape(h))
            order.push_back(h);
    // Stable, so shapes of one value keep the order of their handles.
    std::stable_sort(order.begin(), order.end(), [&doc](ObjectHandle a, ObjectHandle b) {
        return CompareShapesByLayerAndOrder(*doc.Shape(a), *doc.Shape(b)) < 0;
    });
    return order;
}
