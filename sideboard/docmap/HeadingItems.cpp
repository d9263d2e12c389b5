/*
 * Scans the main text for paragraphs with an outline level other than body text, and puts the new
 * list in place of the document's old one only when the headings differ.
 */
#include "sideboard/docmap/HeadingItems.h"

#include "document/ParDisplayText.h"
#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <memory>

namespace {

std::unique_ptr<TDocMapItems> BuildHeadingItems(TDoc &doc)
{
    auto items = std::make_unique<TDocMapItems>();
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        TPar *par = doc.ParagraphAt(i);
        const int8_t level = par->Attrs().OutlineLevel;
        if (level == kBodyTextOutlineLevel)
            continue;
        WideString text = GetParDisplayText(doc, i);
        if (text.empty())
            text = kTextlessHeading;
        items->Items.push_back({std::move(text), i, par, level});
    }
    return items;
}

} // namespace

bool RebuildHeadingItems(TDoc &doc)
{
    if (!doc.StateFlag(sfStructureChanged))
        return false;
    doc.SetStateFlag(sfStructureChanged, false);
    std::unique_ptr<TDocMapItems> fresh = BuildHeadingItems(doc);
    const TDocMapItems &old = DocMapItemsOf(doc);
    if (fresh->SameHeadings(old))
        return false;
    // The widths and scroll positions are taken over before the replacement, since old refers to
    // the list about to be replaced.
    fresh->TakeWidthsFrom(old);
    fresh->HScrollPos = old.HScrollPos;
    fresh->TopIndex = old.TopIndex;
    ReplaceDocMapItems(doc, std::move(fresh));
    return true;
}

int32_t FindDocMapItemForPar(const TDocMapItems &items, int32_t par, int32_t levels)
{
    int32_t found = -1;
    // Items stand in paragraph order, so the scan stops at the first one past par. With items at
    // 3, 8 and 12 and par 10, the result is the item at 8, or the one at 3 if 8 is too deep to be
    // shown.
    for (int32_t i = 0; i < items.Count() && items.Items[i].ParIndex <= par; ++i) {
        if (items.Items[i].Level <= levels)
            found = i;
    }
    return found;
}
