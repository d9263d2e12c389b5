#include "layout/HiddenParagraphs.h"

#include "document/TDoc.h"
#include "document/view/CollapsedHeadings.h"

int32_t NextShownPar(TDoc &doc, int32_t par)
{
    // Only a paragraph flagged collapsed can head a hidden stretch; the flag is read first
    // so that placing an ordinary paragraph costs no search of the ranges.
    const TPar *heading = par >= 0 && par < doc.MainCount() ? doc.ParagraphAt(par) : nullptr;
    if (!heading || heading->Attrs().Collapsed != 1)
        return par + 1;
    const CollapsedHeadings::ParPair hidden = CollapsedHeadings(doc).GetCollapsedRange(par + 1);
    return hidden.first == par + 1 ? hidden.second + 1 : par + 1;
}

int32_t LastShownMainPar(TDoc &doc)
{
    const int32_t last = doc.MainCount() - 1;
    return CollapsedHeadings(doc).SkipCollapsedBackward(last);
}
