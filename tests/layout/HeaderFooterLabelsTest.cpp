/*
 * Checks the label shown for a header or footer, first as wording built from slot, odd/even
 * setting and section number, then as derived from a page. The second test builds two sections and
 * moves a single page box from one to the other, so only the section changes between its checks.
 */
#include "PageLayoutFixture.h"

#include "document/TSection.h"
#include "layout/HeaderFooterLabels.h"

namespace {

TEST(HeaderFooterLabelTest, NamesTheTextThePageShows)
{
    struct Case
    {
        int slot;
        bool oddEven;
        int32_t section;
        const char *label;
    } cases[] = {
        {hfOddHeader, false, 0, "Header"},
        {hfOddFooter, false, 0, "Footer"},
        {hfFirstHeader, false, 0, "First Page Header"},
        {hfFirstFooter, true, 0, "First Page Footer"},
        {hfOddHeader, true, 0, "Odd Page Header"},
        {hfEvenFooter, true, 0, "Even Page Footer"},
        {hfFirstHeader, false, 2, "Section 2 First Page Header"},
        {hfEvenHeader, true, 3, "Section 3 Even Page Header"},
    };
    // Section 0 leaves out the "Section n" prefix, and an odd slot is called plainly "Header" or
    // "Footer" unless odd and even pages differ.
    for (const Case &c : cases)
        EXPECT_EQ(HeaderFooterLabel(c.slot, c.oddEven, c.section), c.label) << c.label;
}

using HeaderFooterLabelOfTest = PageLayoutTest;

TEST_F(HeaderFooterLabelOfTest, FollowsTheSectionsOfThePage)
{
    MakeDocument();
    AddText(u"one");
    AddText(u"two");
    TSection &first = BreakSection(0, 2);
    TSection &second = *doc->Sections().back();
    doc->UpdateSectionRanges();
    first.PageSetup.DifferentOddEven = 1;
    first.HeaderFooter[hfEvenFooter] = 7;
    TPage &page = static_cast<TPage &>(*NewBox(nullptr, bkPage, *doc));
    page.FooterField = 7;

    // The fourth page of the first section shows its even footer.
    page.Section = &first;
    // Index counts from zero, so 3 is page four, an even page.
    page.Index = 3;
    HeaderFooterLabelText text = HeaderFooterLabelOf(*doc, page, true);
    EXPECT_EQ(text.Label, "Section 1 Even Page Footer");
    EXPECT_FALSE(text.SameAsPrevious);

    // The second section defines none of its own: the first one's, same as previous.
    page.Section = &second;
    text = HeaderFooterLabelOf(*doc, page, true);
    EXPECT_EQ(text.Label, "Section 2 Even Page Footer");
    EXPECT_TRUE(text.SameAsPrevious);
    // The page was made without a parent box, so the test releases it itself.
    ReleaseBox(&page);
}

} // namespace
