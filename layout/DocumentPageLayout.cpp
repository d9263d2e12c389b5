/*
 * Hands the document's layout requests to the free functions for pagination, page arrangement and
 * relayout, adding the order of steps where a request needs several. Pages come from the
 * document's layout state, and a paragraph is traced to its page through the box of its first
 * line. Several methods share their name with a free function: the leading :: selects that
 * function, and without it the method would call itself.
 */
#include "layout/DocumentPageLayout.h"

#include "document/TDoc.h"
#include "document/view/EditingViewStates.h"
#include "layout/LayoutSetAside.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/Relayout.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutEngine.h"

namespace {

// RelayoutAll lays out a few pages beyond the view: with page 2 the last visible, it asks for
// pages up to 7. Painting paginates further when it reaches pages not yet made.
constexpr int32_t kPagesPastVisible = 5;

// The layout state only caches what the document's text gives, so const queries may
// make it.
TDoc &Mutable(const TDoc &doc)
{
    return const_cast<TDoc &>(doc);
}

// Adds the paragraph of each box's first line, parents before children. A paragraph that begins
// the lines of several boxes is therefore listed more than once, and a header or footer box is
// skipped with everything below it.
void CollectBodyParagraphs(const TBox &box, std::vector<int32_t> &pars)
{
    if (box.Story == spHeadersFooters)
        return;
    if (const TLine *first = box.Lines.empty() ? nullptr : box.Lines.front())
        pars.push_back(first->Par->GetIndex());
    for (const TBox *child : box.Children)
        CollectBodyParagraphs(*child, pars);
}

} // namespace

void DocumentPageLayout::ResetLayout(TDoc &doc)
{
    doc.UpdateSectionPixelMetrics();
    LayoutStateOf(doc).ContentValid = false;
    ComputePageExtents(doc);
    ::ClearPages(doc);
}

void DocumentPageLayout::ClearAllLineLayouts(TDoc &doc)
{
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        doc.ParagraphAt(i)->ResetLayout(false, 0);
}

void DocumentPageLayout::ClearPages(TDoc &doc)
{
    ::ClearPages(doc);
}

void DocumentPageLayout::ArrangePages(TDoc &doc)
{
    ::ArrangePages(doc);
}

void DocumentPageLayout::RelayoutAll(TDoc &doc)
{
    // The edited header or footer keeps its lines in a page box that goes with the pages.
    if (doc.EditedHeaderFooter != kNoHandle && EditingViewStatesSlot().Installed())
        GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    ClearAllLineLayouts(doc);
    ResetLayout(doc);
    ::Paginate(doc, 0, GetLastVisiblePage(doc) + kPagesPastVisible);
}

void DocumentPageLayout::PaginateAll(TDoc &doc)
{
    ::PaginateAll(doc);
}

bool DocumentPageLayout::SetLayoutAside(TDoc &doc)
{
    return ::SetLayoutAside(doc);
}

bool DocumentPageLayout::TakeLayoutBack(TDoc &doc, bool putBack)
{
    return ::TakeLayoutBack(doc, putBack);
}

int32_t DocumentPageLayout::PageCount(const TDoc &doc) const
{
    // Looks the state up without asking for one to be made; a document that has none counts as
    // zero pages.
    const PageLayoutState *state = FindLayoutState(doc);
    return state ? state->PageCount() : 0;
}

TSection *DocumentPageLayout::SectionOfPage(const TDoc &doc, int32_t page) const
{
    const TPage *found = PageAt(Mutable(doc), page);
    return found ? found->Section : nullptr;
}

void DocumentPageLayout::BodyBoxParagraphs(const TDoc &doc, int32_t page,
                                           std::vector<int32_t> &pars) const
{
    if (const TPage *found = PageAt(Mutable(doc), page))
        CollectBodyParagraphs(*found, pars);
}

int32_t DocumentPageLayout::MainVisiblePage(const TDoc &doc) const
{
    return GetMainVisiblePage(Mutable(doc));
}

TRect DocumentPageLayout::PageRect(const TDoc &doc, int32_t page) const
{
    return GetPageRect(Mutable(doc), page);
}

int32_t DocumentPageLayout::LayoutFormatIndex(const TDoc &) const
{
    return LineLayout().CurrentFormatIndex();
}

void DocumentPageLayout::ReleasePools()
{
    FreeBoxPools();
}

int32_t DocumentPageLayout::PageOfParagraph(TDoc &doc, int32_t par)
{
    // A paragraph with no lines, or whose first line is in no box yet, has no page and gives -1. A
    // paragraph running over several pages is reported on the one where it starts.
    const TPar *found = doc.ParagraphAt(par);
    if (!found || found->LineCount() == 0 || !found->Lines().front()->Box)
        return -1;
    return found->Lines().front()->Box->RootPage().Index;
}

bool DocumentPageLayout::HasContinuedNotes(TDoc &doc, int32_t page)
{
    // Notes continue onto a page when the page before it still has some pending; with no page
    // before, the answer is false.
    const TPage *before = PageAt(doc, page - 1);
    return before && before->NotesPending();
}

int32_t DocumentPageLayout::LastVisiblePage(TDoc &doc)
{
    return GetLastVisiblePage(doc);
}

void DocumentPageLayout::Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage)
{
    ::Paginate(doc, firstPage, lastPage);
}

void DocumentPageLayout::ReflowParagraph(TDoc &doc, int32_t par)
{
    ReflowEditedParagraph(doc, par);
}

bool DocumentPageLayout::IsRangeVisible(TDoc &doc, const TTextRange &range)
{
    const int32_t first = GetFirstVisiblePage(doc);
    const int32_t last = GetLastVisiblePage(doc);
    const int32_t start = PageOfParagraph(doc, range.Start.Par);
    const int32_t end = PageOfParagraph(doc, range.End.Par);
    // The end needs its own test against 0, because -1 for an unplaced paragraph would pass end <=
    // last. With pages 2 to 4 visible, a range from page 2 to 4 passes and one starting on page 1
    // fails.
    return start >= first && end >= 0 && end <= last;
}
