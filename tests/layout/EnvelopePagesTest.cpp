/*
 * Checks that envelope pages are counted backwards from the end of the document, stopping at the
 * first page of another kind and leaving out page one. Each case builds a document with one styled
 * paragraph per page, paginates it and compares the count.
 */
#include "PageLayoutFixture.h"

#include "document/styles/TStyle.h"
#include "layout/EnvelopePages.h"
#include "layout/Pagination.h"

namespace {

class EnvelopePagesTest : public PageLayoutTest
{
};

TEST_F(EnvelopePagesTest, CountsTheAddressPagesAtTheEndButNeverTheFirstPage)
{
    struct Case
    {
        const char *where;
        std::vector<bool> addressPages; // one paragraph, and so one page, each
        int32_t count;
    };
    const Case cases[] = {
        {"two envelopes after a letter", {false, true, true}, 2},
        {"an envelope alone is the first page", {true}, 0},
        {"a letter page stops the count", {false, true, false, true}, 1},
        {"no envelope", {false, false}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        MakeDocument();
        const int32_t plain = doc->Styles().AddStyle(std::make_unique<TStyle>(&doc->Styles()));
        auto style = std::make_unique<TStyle>(&doc->Styles());
        // The two styles differ only in this id, so it alone decides which paragraphs count as
        // addresses.
        style->BuiltInId = 36;
        const int32_t address = doc->Styles().AddStyle(std::move(style));
        for (size_t i = 0; i < c.addressPages.size(); ++i)
            AddLines(1);
        for (size_t i = 0; i < c.addressPages.size(); ++i)
            doc->ParagraphAt(int32_t(i))->Attrs().Style =
                int16_t(c.addressPages[i] ? address : plain);
        // One line per page makes page i hold paragraph i, which the assertion on the page count
        // confirms.
        SetPageLines(1);
        PaginateAll(*doc);
        ASSERT_EQ(PageCount(*doc), int32_t(c.addressPages.size()));
        EXPECT_EQ(CountEnvelopePages(*doc), c.count);
    }
}

} // namespace
