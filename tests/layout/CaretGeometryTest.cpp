/*
 * Checks where the caret is placed on a laid-out line, how its shape follows the character format,
 * and how the document scrolls to it. The order of calls matters: LocatePosition resolves the
 * caret's page and line, UpdateCaretShape fills a TCaretGeometry, and ComputeCaretPoint turns both
 * into a view position. CaretScrollFactsOf then combines these results into the input for
 * scrolling.
 */
#include "PageLayoutFixture.h"

#include "document/undo/EditStateFlags.h"
#include "layout/BoxQueries.h"
#include "layout/HitTests.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "layout/caret/CaretGeometry.h"
#include "layout/caret/CaretScrolling.h"
#include "layout/lines/TLine.h"

#include <cstdlib>

namespace {

class CaretGeometryTest : public PageLayoutTest
{
protected:
    // Two pages of text; the caret in the first line of the paragraph on page 1.
    void SetUp() override
    {
        PageLayoutTest::SetUp();
        MakeDocument(true);
        AddLines(2);
        AddText(u"some words");
        // Two lines fill page 0, which pushes the words to page 1, so page offsets take part in
        // the positions under test.
        SetPageLines(2);
        caret = {1, 3, 0, kFirstLineHint};
        LocatePosition(*doc, caret, false, nullptr);
        // Needs the page that LocatePosition has just found; the tests compare view pixels.
        UpdatePixelRects(*PageAt(*doc, caret.Page));
        line = doc->ParagraphAt(1)->Lines()[0];
        format = LineLayout().FormatAt(line->FormatIndex);
    }

    // Starts from a fresh geometry on each call, so points for different formats can be compared
    // without one shape affecting the next.
    TPoint PointFor(const TCharAttrs &attrs)
    {
        TCaretGeometry geometry;
        UpdateCaretShape(*doc, attrs, {}, {}, 0, nullptr, geometry);
        return ComputeCaretPoint(*doc, caret, geometry);
    }

    TTextPos caret;
    // Points into the document's layout, so it must be fetched again after anything that lays the
    // document out anew.
    TLine *line = nullptr;
    TCharAttrs format{};
};

} // namespace

// The caret's top meets the line's top when the caret has the line's font; x is the
// character boundary in view pixels.
TEST_F(CaretGeometryTest, PlacesTheCaretOnItsLine)
{
    ASSERT_EQ(caret.Page, 1);
    const TPoint origin = GetViewOrigin(line->Box);
    // The three distances are added in twips and converted once, which avoids a rounding error for
    // each part; the check below still allows one pixel.
    const int32_t lineTop = origin.y + doc->TwipsToPixelsY(line->Box->InnerMargins.top + line->Top +
                                                           line->GetSpaceAbove());
    const TPoint point = PointFor(format);
    // With a zero margin the next check would pass even if the margin were left out of x.
    ASSERT_GT(line->Box->InnerMargins.left, 0);
    EXPECT_EQ(point.x,
              origin.x + doc->TwipsToPixelsX(line->Box->InnerMargins.left) + line->GetCharX(3))
        << "character positions start at the box's inner left";
    EXPECT_LE(std::abs(point.y - lineTop), 1);
    EXPECT_GT(point.y, PageAt(*doc, 1)->PixelBounds.top);
}

// Superscript reaches as high as full-size text; subscript sits lower; a raise of 10
// points lifts the caret by 200 twips.
TEST_F(CaretGeometryTest, FollowsVerticalPositionAndRaise)
{
    const TPoint normal = PointFor(format);
    TCharAttrs super = format;
    super[caVerticalPos] = 1;
    EXPECT_LE(std::abs(PointFor(super).y - normal.y), 2);
    TCharAttrs sub = format;
    sub[caVerticalPos] = 2;
    // y grows downwards, so a lower caret has the larger value.
    EXPECT_GT(PointFor(sub).y, normal.y);
    TCharAttrs raised = format;
    raised[caRaise] = 10;
    EXPECT_EQ(PointFor(raised).y, normal.y - doc->TwipsToPixelsY(200));
}

TEST_F(CaretGeometryTest, ShapeFollowsTheFont)
{
    TCaretGeometry normal;
    UpdateCaretShape(*doc, format, {}, {}, 0, nullptr, normal);
    EXPECT_EQ(normal.Size.Height, normal.Font.Ascent + normal.Font.Descent);
    TCharAttrs reduced = format;
    reduced[caVerticalPos] = 1;
    TCaretGeometry super;
    UpdateCaretShape(*doc, reduced, {}, {}, 0, nullptr, super);
    EXPECT_LT(super.Size.Height, normal.Size.Height);
    TCaretGeometry unplaced;
    // The paragraph has no such line; the result is then a zero point.
    caret.Line = 7;
    EXPECT_EQ(ComputeCaretPoint(*doc, caret, unplaced), (TPoint{}));
}

// The document scrolls to its caret unless caret scrolling is locked.
TEST_F(CaretGeometryTest, ScrollsTheDocumentToItsCaret)
{
    doc->Extent = {800, 5000};
    doc->SetScrollPos({0, 0});
    CaretScrollFacts facts;
    facts.CaretRect = {86, 500, 116, 524};
    facts.CaretHeight = 20;
    facts.LineAscent = 16;
    EXPECT_FALSE(IsCaretInView(*doc, facts.CaretRect));
    {
        // The inner block ends the lock, so the same call scrolls once the scope is left.
        StateFlagScope locked(*doc, {sfNoCaretScrolling});
        ScrollCaretIntoView(*doc, facts, smMinimal, false);
        EXPECT_EQ(doc->ScrollPos(), (TPoint{0, 0}));
    }
    ScrollCaretIntoView(*doc, facts, smMinimal, false);
    // Both modes work from y = 528, 4 pixels below the rectangle's bottom. The minimal scroll goes
    // to 228, the middle one below to 378, although the caret is already in view by then.
    EXPECT_EQ(doc->ScrollPos(), (TPoint{0, 528 - 300}));
    EXPECT_TRUE(IsCaretInView(*doc, facts.CaretRect));
    ScrollCaretIntoView(*doc, facts, smMiddle, false);
    EXPECT_EQ(doc->ScrollPos(), (TPoint{0, 528 - 150}));

    TCaretGeometry geometry;
    UpdateCaretShape(*doc, format, {}, {}, 0, nullptr, geometry);
    const TPoint point = ComputeCaretPoint(*doc, caret, geometry);
    // From here on the facts come from the fixture's real caret instead of made-up numbers.
    const CaretScrollFacts real = CaretScrollFactsOf(*doc, caret, geometry, point);
    EXPECT_EQ(real.CaretRect, GetCaretRect(point, geometry.Size));
    EXPECT_NEAR(real.LineAscent, geometry.Font.Ascent, 1);
    EXPECT_EQ(real.ListLabelWidth, 0);
}
