/*
 * Makes a document's layout state on first use and releases its pages, either from a given index
 * on or all of them when the state is destroyed.
 */
#include "layout/PageLayoutState.h"

#include "document/TDoc.h"
#include "layout/LayoutSetAside.h"
#include "layout/TPage.h"

#include <memory>

PageLayoutState::~PageLayoutState()
{
    ReleasePagesFrom(0);
}

void PageLayoutState::ReleasePagesFrom(int32_t first)
{
    // The vector holds plain pointers, so shrinking it alone would not release the pages.
    for (size_t i = size_t(std::max(first, 0)); i < Pages.size(); ++i)
        ReleaseBox(Pages[i]);
    if (size_t(std::max(first, 0)) < Pages.size())
        Pages.resize(size_t(std::max(first, 0)));
    // Cleared even when no page was released.
    Complete = false;
}

PageLayoutState &LayoutStateOf(TDoc &doc)
{
    if (!doc.LayoutState())
        doc.SetLayoutState(std::make_unique<PageLayoutState>());
    return static_cast<PageLayoutState &>(*doc.LayoutState());
}

const PageLayoutState *FindLayoutState(const TDoc &doc)
{
    return static_cast<const PageLayoutState *>(doc.LayoutState());
}
