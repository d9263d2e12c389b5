/*
 * Tells envelope pages from others by searching a page's box tree for a line whose paragraph has
 * one of the two address styles. The count and the single-page query share this recursive search
 * and read the layout state's current page list, so their answers hold only for the pages laid out
 * at that moment.
 */
#include "layout/EnvelopePages.h"

#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

namespace {

constexpr TBuiltInStyleId bsEnvelopeAddress = 36;
constexpr TBuiltInStyleId bsEnvelopeReturn = 37;

bool IsAddressLine(const TDoc &doc, const TLine *line)
{
    return line && line->Par && IsEnvelopeAddressParagraph(doc, *line->Par);
}

bool HoldsAddressLine(const TDoc &doc, const TBox &box)
{
    for (const TLine *line : box.Lines) {
        if (IsAddressLine(doc, line))
            return true;
    }
    for (const TBox *child : box.Children) {
        if (child && HoldsAddressLine(doc, *child))
            return true;
    }
    return false;
}

} // namespace

bool IsEnvelopeAddressParagraph(const TDoc &doc, const TPar &par)
{
    const TStyle *style = doc.StyleAt(par.Attrs().Style);
    return style && (style->BuiltInId == bsEnvelopeAddress || style->BuiltInId == bsEnvelopeReturn);
}

bool PageHoldsEnvelopeAddress(TDoc &doc, int32_t page)
{
    const std::vector<TPage *> &pages = LayoutStateOf(doc).Pages;
    return page >= 0 && page < int32_t(pages.size()) && HoldsAddressLine(doc, *pages[size_t(page)]);
}

int32_t PageOfParagraphLine(const TPar &par, bool lastLine)
{
    if (par.LineCount() == 0)
        return -1;
    const TLine *line = lastLine ? par.Lines().back() : par.Lines().front();
    return line && line->Box ? line->Box->RootPage().Index : -1;
}

int32_t CountEnvelopePages(TDoc &doc)
{
    const std::vector<TPage *> &pages = LayoutStateOf(doc).Pages;
    int32_t count = 0;
    // The index is tested before it is decremented, so the body runs from the last page down to
    // index 1. With 4 pages and addresses on pages 1 and 3, page 3 counts, page 2 ends the loop
    // and the result is 1.
    for (size_t i = pages.size(); i-- > 1;) {
        if (!HoldsAddressLine(doc, *pages[i]))
            break;
        ++count;
    }
    return count;
}
