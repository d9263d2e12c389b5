/*
 * Ties the three layout roles to their service slots, so callers reach each role by itself while
 * one DocumentLayout object can serve all three.
 */
#include "document/DocumentLayout.h"

#include "platform/ServiceSlotDefinition.h"

QM_REQUIRED_SLOT(LayoutRebuild, LayoutRebuildSlot, "layout rebuild")
QM_REQUIRED_SLOT(PageQueries, PageQueriesSlot, "page queries")
QM_REQUIRED_SLOT(CaretAndView, CaretAndViewSlot, "caret and view")

LayoutRebuild &GetLayoutRebuild()
{
    return LayoutRebuildSlot().Get();
}

PageQueries &GetPageQueries()
{
    return PageQueriesSlot().Get();
}

CaretAndView &GetCaretAndView()
{
    return CaretAndViewSlot().Get();
}

bool HasDocumentLayout()
{
    return LayoutRebuildSlot().Installed() && PageQueriesSlot().Installed() &&
           CaretAndViewSlot().Installed();
}

// The layout is passed on by reference, so it must outlive this object.
ScopedDocumentLayout::ScopedDocumentLayout(DocumentLayout &layout)
    : rebuild_(LayoutRebuildSlot(), layout), pages_(PageQueriesSlot(), layout),
      caret_(CaretAndViewSlot(), layout)
{
}
