#pragma once
// The floating shapes a document holds now, by handle: those outside the text flow whose
// anchors are in the text.
#include "document/TDoc.h"
#include "document/shapes/TShape.h"

#include <vector>

inline std::vector<ObjectHandle> FloatingShapes(const TDoc &doc)
{
    std::vector<ObjectHandle> shapes;
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        const TShape *shape = doc.Shape(h);
        if (shape && shape->Props.WrapKind != kWrapInline && !(shape->Flags & kShapeRemoved))
            shapes.push_back(h);
    }
    return shapes;
}
