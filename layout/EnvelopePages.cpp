#include "layout/EnvelopePages.h"

#include "document/TDoc.h"
#include "document/TStyle.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TLine.h"
#include "layout/TPage.h"

namespace {

constexpr TBuiltInStyleId bsEnvelopeAddress = 36;
constexpr TBuiltInStyleId bsEnvelopeReturn = 37;

bool IsAddressLine(const TDoc &doc, const TLine *line)
{
    if (!line || !line->Par)
        return false;
    const TStyle *style = doc.StyleAt(line->Par->Attrs().Style);
    return style && (style->BuiltInId == bsEnvelopeAddress || style->BuiltInId == bsEnvelopeReturn);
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

int32_t CountEnvelopePages(TDoc &doc)
{
    const std::vector<TPage *> &pages = LayoutStateOf(doc).Pages;
    int32_t count = 0;
    for (size_t i = pages.size(); i-- > 1;) {
        if (!HoldsAddressLine(doc, *pages[i]))
            break;
        ++count;
    }
    return count;
}
