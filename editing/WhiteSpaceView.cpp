/*
 * Redoes the layout and scrolls so that the page last in view stays at the same height in the
 * window; the old page top and scroll are read before anything is laid out.
 */
#include "editing/WhiteSpaceView.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/view/CaretAndView.h"
#include "document/view/CaretHost.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/caret/CaretMoves.h"

#include <algorithm>

void RelayoutForWhiteSpace(TDoc &doc)
{
    if (!doc.Window())
        return;
    const int32_t page = std::clamp(GetLastVisiblePage(doc), 0, std::max(PageCount(doc) - 1, 0));
    const int32_t scroll = doc.ScrollPos().y;
    const int32_t oldTop = GetPageRect(doc, page).top;
    DocSelection selection(doc);
    CaretMoveContext context{doc, selection};
    RelayoutAll(context);
    if (PageCount(doc) <= page)
        Paginate(doc, PageCount(doc), page);
    ArrangePages(doc);
    // An old page top of 3000 at scroll 2900 and a new top of 2800 give 2700.
    doc.ScrollToVertical(std::max(GetPageRect(doc, page).top + scroll - oldTop, 0));
    ArrangePages(doc); // clamps the scroll to the view
    GetCaretAndView().Repaint(doc);
    GetCaretHost().RecreateCaret(doc);
}
