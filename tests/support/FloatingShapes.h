#pragma once
// A floating shape anchored where a paragraph's text has got to: its shape field's codes
// appended to the paragraph and the shape told its paragraph, offset and field, as a
// reader leaves them.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"

#include <memory>

inline ObjectHandle AppendFloatingShape(TDoc &doc, TPar &par, std::unique_ptr<TShape> shape)
{
    const ObjectHandle handle = doc.AddShape(std::move(shape));
    auto field = std::make_unique<TField>(fkShape);
    field->Shape = handle;
    const ObjectHandle anchor = doc.AddField(std::move(field));
    TShape &added = *doc.Shape(handle);
    added.AnchorPar = &par;
    added.AnchorOffset = par.Length();
    added.AnchorField = anchor;
    par.AppendCode(icFieldBegin, uint32_t(anchor));
    par.AppendCode(icFieldEnd, uint32_t(anchor));
    return handle;
}
