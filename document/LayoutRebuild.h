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
    // Frees the pooled lines and boxes.
    virtual void ReleasePools() = 0;
};

ServiceSlot<LayoutRebuild> &LayoutRebuildSlot();
LayoutRebuild &GetLayoutRebuild();
