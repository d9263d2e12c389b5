/*
 * Works out which header or footer text a page shows and words its label. A page carries only the
 * handle of the field it shows, so the slot is found by matching that handle against the page's
 * section and, where a slot is empty, the sections before it. The slot, the odd/even setting and
 * the section number then make up the text.
 */
#include "layout/HeaderFooterLabels.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "layout/TPage.h"

#include <algorithm>
#include <cstdio>

namespace {

// The slot whose text the field is in the section or the nearest earlier one that
// defines the slot; -1 when none. own tells whether the section itself holds it.
int SlotOfField(TDoc &doc, const TSection &section, ObjectHandle field, bool footer, bool &own)
{
    const std::vector<TSection *> &sections = doc.Sections();
    auto at = std::find(sections.begin(), sections.end(), &section);
    if (at == sections.end())
        return -1;
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot) {
        if (IsFooterSlot(slot) != footer)
            continue;
        // Going back from at + 1 makes the section itself the first one looked at.
        for (auto it = std::make_reverse_iterator(at + 1); it != sections.rend(); ++it) {
            if ((*it)->HeaderFooter[slot] == kNoHandle)
                continue;
            if ((*it)->HeaderFooter[slot] == field) {
                own = *it == &section;
                return slot;
            }
            // The nearest section that fills the slot decides; if it holds another field, older
            // ones are hidden behind it and the next slot is tried.
            break;
        }
    }
    return -1;
}

} // namespace

AnsiString HeaderFooterLabel(int slot, bool oddEven, int32_t sectionNumber)
{
    const char *part = IsFooterSlot(slot) ? "Footer" : "Header";
    AnsiString label;
    if (slot == hfFirstHeader || slot == hfFirstFooter)
        label = "First Page ";
    else if (oddEven)
        label = slot == hfEvenHeader || slot == hfEvenFooter ? "Even Page " : "Odd Page ";
    label += part;
    if (sectionNumber <= 0)
        return label;
    char text[64];
    std::snprintf(text, sizeof text, "Section %d %s", int(sectionNumber), label.c_str());
    return text;
}

HeaderFooterLabelText HeaderFooterLabelOf(TDoc &doc, const TPage &page, bool footer)
{
    HeaderFooterLabelText text;
    if (!page.Section)
        return text;
    const ObjectHandle field = footer ? page.FooterField : page.HeaderField;
    bool own = true;
    int slot = SlotOfField(doc, *page.Section, field, footer, own);
    // With no match the label falls back to the odd slot, and own is still true, so the text is
    // not marked as inherited.
    if (slot < 0)
        slot = footer ? hfOddFooter : hfOddHeader;
    // The first section's setting decides for the whole document.
    const bool oddEven = doc.Sections().front()->PageSetup.DifferentOddEven;
    const int32_t number = doc.Sections().size() > 1 ? page.Section->Index + 1 : 0;
    text.Label = HeaderFooterLabel(slot, oddEven, number);
    text.SameAsPrevious = !own;
    return text;
}
