#pragma once
// The document window's caret as operations, zooming and the caret commands see it.
// Optional: the null object is CaretHost itself, a document without a window: no caret,
// nothing copied.
#include "platform/ServiceSlot.h"

class TDoc;

class CaretHost
{
public:
    virtual ~CaretHost() = default;

    virtual bool CaretAllowed(TDoc &) const { return false; }
    virtual void RecreateCaret(TDoc &) {}
    // While the selection is written out for the clipboard or a drag.
    virtual bool CopyingSelection() const { return false; }
};

ServiceSlot<CaretHost> &CaretHostSlot();
CaretHost &GetCaretHost();
