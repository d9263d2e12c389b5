/*
 * Decides which header and footer a page shows, reserves their room with boxes, and refills or
 * empties such a box later. BuildHeadersFooters goes from slot to field to box, and leaves each
 * field and its box on the page as a pair. BoxShowing searches these pairs, so the editing
 * functions work on pages that have been through BuildHeadersFooters. The page's Index and Section
 * must be set before that call, since slots, margins and page fields depend on them.
 */
#include "layout/PageHeadersFooters.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldRoutines.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

// Page fields (PAGE, NUMPAGES, ...) show this page's values while its header or footer is
// laid out. Their new texts may move the end of the header or footer.
void EvaluatePageFields(TDoc &doc, const TPage &page, ObjectHandle field, TTextRange &range)
{
    // The field being edited in place keeps its text as it stands, and range stays the one the
    // caller read.
    if (field == doc.EditedHeaderFooter || !FieldRoutinesSlot().Installed())
        return;
    GetFieldRoutines().UpdatePageFields(doc, page.Index, range);
    GetFieldRange(doc, field, range);
}

// The first section's first paragraph is placed on an earlier page.
bool SectionStartedBefore(TDoc &doc, const TSection &section)
{
    const TPar *first = doc.ParagraphAt(section.FirstPar);
    return first && first->LineCount() > 0 && first->Lines().front()->Box;
}

// The slots of the header and footer the page shows.
std::pair<int, int> SlotsFor(TDoc &doc, const TPage &page, const TSection &setupSection)
{
    // A section counts as started once its first line has a box, so this must run before the
    // section's text is placed on the page. Afterwards its first page would no longer be taken for
    // the first.
    if (setupSection.PageSetup.DifferentFirstPage && !SectionStartedBefore(doc, *page.Section))
        return {hfFirstHeader, hfFirstFooter};
    // Index counts from zero: index 1 is the second page and so has an even number.
    const bool evenNumber = page.Index % 2 == 1;
    // Odd and even pages are told apart by the first section's setting for the whole document,
    // while a different first page is a matter of the page's own setup section.
    if (doc.Sections().front()->PageSetup.DifferentOddEven && evenNumber)
        return {hfEvenHeader, hfEvenFooter};
    return {hfOddHeader, hfOddFooter};
}

// The field of the slot in the page's section, or in the nearest section before it
// that defines one.
ObjectHandle FieldOfSlot(TDoc &doc, const TSection &section, int slot)
{
    const std::vector<TSection *> &sections = doc.Sections();
    auto at = std::find(sections.begin(), sections.end(), &section);
    // The reverse iterator made from at + 1 yields the section itself first, then the ones before
    // it. The section must therefore be in the document's list.
    for (auto it = std::make_reverse_iterator(at + 1); it != sections.rend(); ++it) {
        if ((*it)->HeaderFooter[slot] != kNoHandle)
            return (*it)->HeaderFooter[slot];
    }
    return kNoHandle;
}

// Returns null when the slot has no field or the field has no range. The box starts without height
// at its upper edge, is filled, and is then stretched or moved to its final place. Page fields are
// evaluated before Fill, because they may change the range to be filled.
TBox *BuildBox(TDoc &doc, TPage &page, ObjectHandle field, bool footer)
{
    TTextRange range;
    if (field == kNoHandle || !GetFieldRange(doc, field, range))
        return nullptr;
    const TPageSetup &setup = doc.PageSetupSectionOf(page.Section->FirstPar)->PageSetup;
    const PageMargins margins = GetMarginsForPage(doc, setup, page.Index);
    TBox &box = *NewBox(&page, bkBox, doc);
    box.Flags = kBoxStory | (footer ? kBoxBottomAnchored : 0);
    box.Story = spHeadersFooters;
    const int32_t top = footer ? setup.PageHeight - setup.BottomMargin : setup.HeaderDistance;
    box.Bounds = {0, top, setup.PageWidth, top};
    box.InnerMargins.left = margins.Left;
    box.InnerMargins.right = margins.Right;
    // Header and footer may each take a third of the height between the two distances: a page
    // 15840 high with distances of 720 gives (15840 - 1440) / 3 = 4800.
    box.MaxHeight = (setup.PageHeight - setup.HeaderDistance - setup.FooterDistance) / 3;
    EvaluatePageFields(doc, page, field, range);
    box.Fill(range);
    if (footer) {
        const int32_t bottom = setup.PageHeight - setup.FooterDistance;
        // A footer ends exactly at the footer distance. With a page height of 15840, a bottom
        // margin of 1440 and a distance of 720 it starts at 14400 and must end at 15120. If the
        // text reaches 15400, the box moves up by 280 and starts at 14120.
        box.Bounds.bottom = std::max(box.Bounds.bottom, bottom);
        if (box.Bounds.bottom > bottom) {
            const int32_t overflow = box.Bounds.bottom - bottom;
            box.Bounds.top -= overflow;
            box.Bounds.bottom -= overflow;
        }
        box.StackBottom();
        page.InnerMargins.bottom = setup.FooterDistance;
    } else {
        // A short header still reserves the room down to the top margin; a longer one keeps its
        // greater height.
        box.Bounds.bottom = std::max(box.Bounds.bottom, setup.TopMargin);
        box.StackTop();
        page.InnerMargins.top = setup.HeaderDistance;
    }
    box.MaxHeight = box.Height();
    // Both conditions are needed: the edited field can show on many pages, but its contents are
    // kept on the edited page alone.
    if (field != doc.EditedHeaderFooter || page.Index != doc.EditedPage)
        ReleaseBoxes(box.Children);
    return &box;
}

} // namespace

void BuildHeadersFooters(TDoc &doc, TPage &page)
{
    const TSection &setupSection = *doc.PageSetupSectionOf(page.Section->FirstPar);
    const auto [headerSlot, footerSlot] = SlotsFor(doc, page, setupSection);
    page.HeaderField = FieldOfSlot(doc, *page.Section, headerSlot);
    page.FooterField = FieldOfSlot(doc, *page.Section, footerSlot);
    page.HeaderBox = BuildBox(doc, page, page.HeaderField, false);
    page.FooterBox = BuildBox(doc, page, page.FooterField, true);
    // A field whose range could not be found has no box. Clearing the handle keeps the pair
    // consistent, so a search by field does not report this page.
    if (!page.HeaderBox)
        page.HeaderField = kNoHandle;
    if (!page.FooterBox)
        page.FooterField = kNoHandle;
}

namespace {

TBox *BoxShowing(TPage &page, ObjectHandle field)
{
    if (field == kNoHandle)
        return nullptr;
    return field == page.HeaderField   ? page.HeaderBox
           : field == page.FooterField ? page.FooterBox
                                       : nullptr;
}

} // namespace

// The box itself stays on the page with its bounds. Its fill position goes back to zero, so that
// the next Fill does not start below the contents just released.
void ClearFieldEditState(TPage &page, ObjectHandle field)
{
    if (TBox *box = BoxShowing(page, field)) {
        ReleaseBoxes(box->Children);
        box->FillY = 0;
    }
}

// Does nothing when the page does not show the field. Unlike BuildBox, it sets neither the box's
// bounds nor the page's inner margins itself.
void RelayoutForField(TDoc &doc, TPage &page, ObjectHandle field)
{
    TBox *box = BoxShowing(page, field);
    TTextRange range;
    if (!box || !GetFieldRange(doc, field, range))
        return;
    ClearFieldEditState(page, field);
    EvaluatePageFields(doc, page, field, range);
    box->Fill(range);
    if (box == page.FooterBox)
        box->StackBottom();
    else
        box->StackTop();
}

int32_t FirstPageShowingHeaderFooter(TDoc &doc, ObjectHandle field)
{
    if (field == kNoHandle)
        return -1;
    // A page learns its fields when its header and footer are built, so a page not yet built could
    // not be matched.
    PaginateAll(doc);
    for (int32_t i = 0; i < PageCount(doc); ++i) {
        const TPage &page = *PageAt(doc, i);
        if (page.HeaderField == field || page.FooterField == field)
            return i;
    }
    return -1;
}

void RestoreCaretInPage(TDoc &doc)
{
    TTextPos &caret = doc.Caret;
    if (doc.StoryOfPar(caret.Par) != spHeadersFooters) {
        // The last place is the one before the paragraph mark: a length of 5 allows offsets 0 to
        // 4. The maximum keeps the clamp's bounds in order for a length of 0.
        const int32_t beforeMark = std::max(0, doc.ParagraphAt(caret.Par)->Length() - 1);
        caret.Offset = std::clamp(caret.Offset, 0, beforeMark);
        return;
    }
    const int32_t pages = PageCount(doc);
    // Without pages the upper bound would be -1, below the lower one, so the clamp is reached only
    // when there is a page.
    const TPage *page = pages > 0 ? PageAt(doc, std::clamp(doc.EditedPage, 0, pages - 1)) : nullptr;
    const StorySet body = StoryBit(spMain) | StoryBit(spFootnotes) | StoryBit(spEndnotes);
    const TLine *line = page ? FirstLine(page, body) : nullptr;
    if (line != nullptr && line->Par != nullptr)
        caret = TTextPos{line->Par->GetIndex(), line->StartOffset};
    else
        caret = TTextPos{};
}
