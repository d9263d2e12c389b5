#include "PageLayoutFixture.h"

#include "layout/TDocPaintContext.h"

namespace {

using TDocPaintContextTest = PageLayoutTest;

TEST_F(TDocPaintContextTest, AnswersFromTheDocumentState)
{
    MakeDocument();
    TPar &body = AddText(u"body");
    TPar &header = AddText(u"header", spHeadersFooters);
    TDocPaintContext paint;

    EXPECT_FALSE(paint.IsPreviewOutput(*doc));
    doc->SetStateFlag(sfOutsideWindow, true);
    EXPECT_TRUE(paint.IsPreviewOutput(*doc));
    doc->SetStateFlag(sfOutsideWindow, false);

    // Header text is dimmed while the body is edited.
    EXPECT_FALSE(paint.IsDimmed(body));
    EXPECT_TRUE(paint.IsDimmed(header));

    doc->Selection().SetRange(0, 1, 0, 3);
    EXPECT_EQ(paint.HighlightRanges(*doc, hkSelection), &doc->Selection());
    for (int32_t kind : {hkLocked, hkOccurrences, hkFindHits})
        EXPECT_EQ(paint.HighlightRanges(*doc, kind), nullptr) << kind;
    EXPECT_FALSE(paint.View(*doc).FormattingMarks);
}

TEST_F(TDocPaintContextTest, OtherOwnersGetTheDefaults)
{
    TDocPaintContext paint;
    TPar &par = AddPar(u"plain");
    EXPECT_FALSE(paint.IsPreviewOutput(owner));
    EXPECT_FALSE(paint.IsDimmed(par));
    EXPECT_EQ(paint.HighlightRanges(owner, hkSelection), nullptr);
}

} // namespace
