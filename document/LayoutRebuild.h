#pragma once
// Building and dropping a document's layout: its lines, its pages and their arrangement,
// and the pooled lines and boxes. Callers: the document object (view modes, zoom,
// preview, destruction), undo records, the dispatcher, page settings and the document
// window. Required; installed with the rest of the page layout.
#include "platform/ServiceSlot.h"

class TDoc;

class LayoutRebuild
{
public:
    virtual ~LayoutRebuild() = default;

    virtual void ResetLayout(TDoc &doc) = 0;
    virtual void ClearAllLineLayouts(TDoc &doc) = 0;
    virtual void ClearPages(TDoc &doc) = 0;
    virtual void ArrangePages(TDoc &doc) = 0;
    virtual void RelayoutAll(TDoc &doc) = 0;
    virtual void PaginateAll(TDoc &doc) = 0;
    // A temporary view that changes nothing in the document may keep the complete layout
    // aside instead of dropping it, and put it back when it ends. SetLayoutAside leaves
    // the document as dropping lines and pages would, or does nothing and says false.
    virtual bool SetLayoutAside(TDoc &) { return false; }
    // After the temporary layout is dropped: puts the kept layout back when putBack is set
    // and the document still matches it; otherwise releases it. True when put back.
    virtual bool TakeLayoutBack(TDoc &, bool /*putBack*/) { return false; }
    // Frees the pooled lines and boxes.
    virtual void ReleasePools() = 0;
};

ServiceSlot<LayoutRebuild> &LayoutRebuildSlot();
LayoutRebuild &GetLayoutRebuild();
