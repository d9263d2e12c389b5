// Where a find panel hit lies, as its hint names it, in a document of a running session:
// the page in the print layout, the line over the whole document in the draft view.
#include "sideboard/find/FindHitPlace.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "document/TDoc.h"
#include "layout/Pagination.h"
#include "platform/Unicode.h"

namespace {

class FindHitPlaceTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    std::string Place(TDoc &doc, int32_t par)
    {
        return platform::WideToUtf8(FindHitPlace(doc, TTextPos{par, 1}));
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(FindHitPlaceTest, PagesInThePrintLayoutLinesOverTheDocumentInDraft)
{
    // Three short paragraphs, a page break, then a fourth on page 2.
    TDoc &doc = OpenRtf(dialogs_, "places.rtf",
                        "\\pard One\\par\\pard Two\\par\\pard Three\\par\\pard\\page Four");
    doc.SetViewMode(vmPrintLayout);
    PaginateAll(doc);
    EXPECT_EQ(Place(doc, 0), "Page 1");
    EXPECT_EQ(Place(doc, 3), "Page 2");
    doc.SetViewMode(vmDraft);
    PaginateAll(doc);
    EXPECT_EQ(Place(doc, 0), "Line 1");
    EXPECT_EQ(Place(doc, 2), "Line 3");
    // The page break before "Four" shows as a line of its own in the draft view.
    EXPECT_EQ(Place(doc, 3), "Line 5");
}

} // namespace
