/*
 * Checks which header or footer a page gets, how much room it takes from the body, and how the one
 * edited in place differs from the others. A header here is a field whose begin and end codes
 * enclose paragraphs of the headers and footers story. The tests store its handle in a section's
 * HeaderFooter slot, paginate, and then read the page's boxes, so slots, page setup and edit state
 * have to be set before PaginateAll.
 */
#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "layout/PageHeadersFooters.h"
#include "layout/Pagination.h"

namespace {

// A header or footer text of lines lines in the header/footer story.
ObjectHandle AddHeaderFooter(TDoc &doc, int32_t lines)
{
    const ObjectHandle field = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
    doc.FieldRegistry().AddField(field);
    for (int32_t i = 0; i < lines; ++i) {
        TPar &par = doc.AppendParagraph(spHeadersFooters, NewPar(doc));
        par.Attrs() = DefaultParAttrs();
        // The begin code opens the first paragraph and the end code closes the last one before its
        // mark; with one line both stand in the same paragraph.
        if (i == 0)
            par.AppendCode(icFieldBegin, field);
        par.AppendText(u"head");
        if (i == lines - 1)
            par.AppendCode(icFieldEnd, field);
        par.AppendCode(icSpecialChar, scParMark);
    }
    // The codes were written straight into the paragraphs, so field positions recorded earlier no
    // longer hold.
    doc.SetStateFlag(sfFieldPositionsStale, true);
    return field;
}

} // namespace

// Header distance 720 and top margin 1440: the body starts at the larger of the margin and
// the header's bottom; the footer likewise pushes the body's end up.
TEST_F(PageLayoutTest, HeadersAndFootersReserveTheirRoom)
{
    for (int32_t lines : {1, 4}) {
        SCOPED_TRACE(lines);
        MakeDocument();
        AddLines(1);
        TSection &section = *doc->Sections().front();
        section.HeaderFooter[hfOddHeader] = AddHeaderFooter(*doc, lines);
        section.HeaderFooter[hfOddFooter] = AddHeaderFooter(*doc, lines);
        SetPageLines(10);
        PaginateAll(*doc);
        const TPage &page = *PageAt(*doc, 0);
        ASSERT_NE(page.HeaderBox, nullptr);
        ASSERT_NE(page.FooterBox, nullptr);
        // With a line height of 276, one line reaches 996 and the margin of 1440 wins; four lines
        // reach 1824 and push the body.
        const int32_t reach = 720 + lines * LineHeight();
        EXPECT_EQ(page.GetBodyTop(), std::max(1440, reach));
        EXPECT_EQ(page.GetBodyBottom(), std::max(1440, reach));
        EXPECT_TRUE(page.HeaderBox->Children.empty()) << "the boxes keep only their size";
        const TBox &body = *page.Children[1];
        EXPECT_EQ(body.Bounds.top, page.GetBodyTop());
        // GetBodyBottom is measured upwards from the page's lower edge, hence the subtraction.
        EXPECT_EQ(body.Bounds.bottom, page.Height() - page.GetBodyBottom());
        EXPECT_EQ(page.Children.back(), page.FooterBox);
    }
}

TEST_F(PageLayoutTest, FirstPageAndBlankPageHeaders)
{
    MakeDocument();
    AddLines(1);
    AddLines(1);
    AddLines(1).Attrs().PageBreakBefore = 1;
    // Paragraph 0 fills page 0. The next section must start on an odd page, so page 1 stays blank
    // and paragraphs 1 and 2 land on pages 2 and 3.
    BreakSection(0, sbOddPage);
    TSection &first = *doc->Sections().front();
    const ObjectHandle firstPage = AddHeaderFooter(*doc, 1);
    const ObjectHandle odd = AddHeaderFooter(*doc, 1);
    first.HeaderFooter[hfFirstHeader] = firstPage;
    first.HeaderFooter[hfOddHeader] = odd;
    // Set on the front section alone, so page 2 takes the odd header although it is the first page
    // of its section.
    first.PageSetup.DifferentFirstPage = 1;
    SetPageLines(5);
    PaginateAll(*doc);
    ASSERT_EQ(PageCount(*doc), 4);
    EXPECT_EQ(PageAt(*doc, 0)->HeaderField, firstPage);
    EXPECT_EQ(PageAt(*doc, 1)->HeaderBox, nullptr) << "a blank page shows no header";
    EXPECT_EQ(PageAt(*doc, 2)->HeaderField, odd) << "taken from the section before";
    EXPECT_EQ(PageAt(*doc, 3)->HeaderField, odd);
}

// The header edited in place keeps its lines on its page, and is laid out again there
// when its text changes.
TEST_F(PageLayoutTest, TheHeaderEditedInPlaceKeepsItsLines)
{
    MakeDocument();
    AddLines(1);
    AddLines(1).Attrs().PageBreakBefore = 1;
    const ObjectHandle header = AddHeaderFooter(*doc, 1);
    doc->Sections().front()->HeaderFooter[hfOddHeader] = header;
    // Both pages show this header, but its paragraph has a single set of lines, which can belong
    // to one page's box only.
    doc->EditedHeaderFooter = header;
    doc->EditedPage = 1;
    PaginateAll(*doc);
    TPage &edited = *PageAt(*doc, 1);
    EXPECT_TRUE(PageAt(*doc, 0)->HeaderBox->Children.empty());
    ASSERT_FALSE(edited.HeaderBox->Children.empty());
    TPar &text = *doc->ParagraphAt(doc->StoryFirstPar(spHeadersFooters));
    EXPECT_EQ(text.Lines().front()->Box->Parent, edited.HeaderBox);

    text.ResetLayout(false, 0);
    RelayoutForField(*doc, edited, header);
    ASSERT_EQ(text.LineCount(), 1);
    EXPECT_EQ(text.Lines().front()->Box->Parent, edited.HeaderBox);
    // Still one child: the new layout replaces the old box instead of adding a second one.
    EXPECT_EQ(edited.HeaderBox->Children.size(), 1u);

    ClearFieldEditState(edited, header);
    EXPECT_TRUE(edited.HeaderBox->Children.empty());
    // The line itself survives the end of editing; its Box must be null so that it does not point
    // into the emptied header.
    EXPECT_EQ(text.Lines().front()->Box, nullptr);
}
