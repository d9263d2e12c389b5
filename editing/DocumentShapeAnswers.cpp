// The shape questions of DocumentEditingAnswers, answered from the shape table.
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "editing/DocumentEditingAnswers.h"

bool DocumentEditingAnswers::IsHorizontalRule(const TDoc &doc, ObjectHandle shape)
{
    const TShape *found = doc.Shape(shape);
    return found && found->IsHorizontalRule();
}

void DocumentEditingAnswers::AnchorShape(TDoc &doc, ObjectHandle shape, TPar &par, int32_t offset,
                                         ObjectHandle field)
{
    if (TShape *found = doc.Shape(shape)) {
        // Keeps a bare pointer to the paragraph, so the shape must be anchored again before that
        // paragraph goes away. An unknown handle changes nothing.
        found->AnchorPar = &par;
        found->AnchorOffset = offset;
        found->AnchorField = field;
    }
}

ObjectHandle DocumentEditingAnswers::CopyShape(const TDoc *source, ObjectHandle shape, TDoc &target)
{
    const TShape *found = source ? source->Shape(shape) : nullptr;
    // The copy is made by the target document, so the handle returned is one of the target's, not
    // of the source's. A null source or unknown shape gives kNoHandle.
    return found ? target.CopyShape(*found) : kNoHandle;
}

WideString DocumentEditingAnswers::PictureName(const TDoc *doc, ObjectHandle shape)
{
    const TShape *found = doc ? doc->Shape(shape) : nullptr;
    return found ? found->Picture().ImageFile() : WideString();
}
