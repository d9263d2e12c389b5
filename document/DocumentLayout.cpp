#include "document/DocumentLayout.h"

namespace {

ServiceSlot<LayoutRebuild> rebuildSlot = ServiceSlot<LayoutRebuild>::Required("layout rebuild");
ServiceSlot<PageQueries> pagesSlot = ServiceSlot<PageQueries>::Required("page queries");
ServiceSlot<CaretAndView> caretSlot = ServiceSlot<CaretAndView>::Required("caret and view");

} // namespace

ServiceSlot<LayoutRebuild> &LayoutRebuildSlot()
{
    return rebuildSlot;
}

LayoutRebuild &GetLayoutRebuild()
{
    return rebuildSlot.Get();
}

ServiceSlot<PageQueries> &PageQueriesSlot()
{
    return pagesSlot;
}

PageQueries &GetPageQueries()
{
    return pagesSlot.Get();
}

ServiceSlot<CaretAndView> &CaretAndViewSlot()
{
    return caretSlot;
}

CaretAndView &GetCaretAndView()
{
    return caretSlot.Get();
}

bool HasDocumentLayout()
{
    return rebuildSlot.Installed() && pagesSlot.Installed() && caretSlot.Installed();
}

ScopedDocumentLayout::ScopedDocumentLayout(DocumentLayout &layout)
    : rebuild_(LayoutRebuildSlot(), layout), pages_(PageQueriesSlot(), layout),
      caret_(CaretAndViewSlot(), layout)
{
}
