#pragma once
// The shapes of a document as paragraphs and list pictures ask for them: horizontal
// rules, anchoring, copies between documents and picture names. A null document holds no
// shapes. Callers: the document as paragraph owner and the list pictures. Required; the
// editing layer installs it.
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TPar;

class ShapeRoutines
{
public:
    virtual ~ShapeRoutines() = default;

    virtual bool IsHorizontalRule(const TDoc &doc, ObjectHandle shape) = 0;
    virtual void AnchorShape(TDoc &doc, ObjectHandle shape, TPar &par, int32_t offset,
                             ObjectHandle field) = 0;
    // A copy owned by target of a shape of source; returns its handle in target.
    virtual ObjectHandle CopyShape(const TDoc *source, ObjectHandle shape, TDoc &target) = 0;
    virtual WideString PictureName(const TDoc *doc, ObjectHandle shape) = 0;
};

ServiceSlot<ShapeRoutines> &ShapeRoutinesSlot();
ShapeRoutines &GetShapeRoutines();
