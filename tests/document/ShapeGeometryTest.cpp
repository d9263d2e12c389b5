// Floating shape geometry: wrap rectangles and regions, selection handles, resizing and
// the switch between inline and floating.
#include "DocTestFixture.h"

#include "document/shapes/TShape.h"

namespace {

// Checks the geometry of floating shapes by giving them known numbers and comparing the
// rectangles, regions and points they answer. The fixture tests take a document and let it own the
// shapes, while the handle and resize tests call free functions on plain rectangles and need no
// document. Props and PlacedRect are filled in by hand before a query, since no test here calls a
// layout. Two things carry over between calls: a wrap region stays as first built until it is
// dropped, and SetFloating rewrites the shape's Props in place.
class ShapeGeometryTest : public DocTestFixture
{
protected:
    TShape &AddShape(TDoc &doc, int32_t wrapKind, int32_t wrapSide = 0)
    {
        auto shape = std::make_unique<TShape>(&doc);
        shape->Props.WrapKind = wrapKind;
        shape->Props.WrapSide = wrapSide;
        // The document takes ownership and hands back a handle, so the shape is looked up again
        // through it; the unique_ptr is empty after the move.
        return *doc.Shape(doc.AddShape(std::move(shape)));
    }
};

TEST_F(ShapeGeometryTest, WrapRectangleByKindAndSide)
{
    struct Case
    {
        const char *name;
        int32_t kind, side;
        TRect rect;
        TRect expected; // in an area 9000 wide, default distances 180 left and right
    };
    // Kind and side are raw numbers here. In the larger-side cases the gaps are compared: 1000 to
    // 3000 in 9000 leaves 1000 left and 6000 right, so the left edge goes to 0 and the right edge
    // keeps its distance, 3180. The centred shape has 3500 on both sides, so neither gap is
    // closed.
    const Case cases[] = {
        {"square widens left and right only", 2, 0, {1000, 500, 3000, 900}, {820, 500, 3180, 900}},
        {"tight widens like square", 4, 0, {1000, 500, 3000, 900}, {820, 500, 3180, 900}},
        {"top and bottom spans the area", 1, 0, {1000, 500, 3000, 900}, {0, 500, 9000, 900}},
        {"no wrap is the rectangle itself", 3, 0, {1000, 500, 3000, 900}, {1000, 500, 3000, 900}},
        {"text left only reaches the right edge",
         2,
         1,
         {1000, 500, 3000, 900},
         {820, 500, 9000, 900}},
        {"text right only reaches the left edge",
         5,
         2,
         {1000, 500, 3000, 900},
         {0, 500, 3180, 900}},
        {"larger side: the narrow left gap is closed",
         2,
         3,
         {1000, 500, 3000, 900},
         {0, 500, 3180, 900}},
        {"larger side: the narrow right gap is closed",
         2,
         3,
         {6000, 500, 8000, 900},
         {5820, 500, 9000, 900}},
        {"larger side on a centred shape leaves both",
         2,
         3,
         {3500, 500, 5500, 900},
         {3320, 500, 5680, 900}},
    };
    TDoc &doc = NewDoc();
    for (const Case &c : cases) {
        TShape &shape = AddShape(doc, c.kind, c.side);
        EXPECT_EQ(shape.GetWrapRect(c.rect, 9000), c.expected) << c.name;
    }
}

TEST_F(ShapeGeometryTest, WrapDistancesInEmuAndEveryKindSquareInTheDraftViews)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddShape(doc, 1);
    // A twip is 635 EMU, so this is 40 twips and the top moves from 1000 to 960.
    shape.Props.SetProp(kSpWrapDistTop, 635 * 40);
    // The extra 600 EMU is less than a twip and is cut off, not rounded up: the distance is 60 and
    // the bottom 2060.
    shape.Props.SetProp(kSpWrapDistBottom, 635 * 60 + 600);
    EXPECT_EQ(shape.GetWrapRect({100, 1000, 200, 2000}, 5000), (TRect{0, 960, 5000, 2060}));
    shape.Props.WrapKind = kWrapNone;
    // The view mode changes only the answer of GetWrapKind: no wrapping reads as square in the
    // draft view, but top and bottom keeps its own kind, as the last check shows.
    doc.SetViewMode(vmDraft);
    EXPECT_EQ(shape.GetWrapKind(), kWrapSquare);
    shape.Props.WrapKind = kWrapTopBottom;
    EXPECT_EQ(shape.GetWrapKind(), kWrapTopBottom);
}

TEST_F(ShapeGeometryTest, BoundsGrowToHoldACustomPolygon)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddShape(doc, kWrapTight);
    shape.PlacedRect = {1000, 2000, 3000, 4000};
    // Without a polygon of its own the shape's bounds are just the placed rectangle.
    EXPECT_EQ(shape.GetBoundsWithPolygon(), shape.PlacedRect);
    // Polygon points count 21600 units across the shape and may lie outside it. The shape is 2000
    // twips each way, so x -10800 is 1000 twips left of 1000, giving 0, and y 32400 is 3000 below
    // 2000, giving 5000. The inner point changes nothing.
    shape.Props.WrapPolygon = {{-10800, 0}, {21600, 32400}, {10800, 10800}};
    EXPECT_EQ(shape.GetBoundsWithPolygon(), (TRect{0, 2000, 3000, 5000}));
}

TEST_F(ShapeGeometryTest, WrapRegionBandsInUnitsOfEightTwips)
{
    // A 1600-twip square shape is 200 units each way.
    struct Case
    {
        const char *name;
        int32_t kind;
        std::vector<WrapPoint> polygon;
        std::vector<TRect> expected;
    };
    // The arms are a quarter of the width each and the opening ends at three quarters of the
    // height: 5400 of 21600 is 50 of 200 units, 16200 is 150.
    const std::vector<WrapPoint> u = {{0, 0},     {5400, 0},  {5400, 16200},  {16200, 16200},
                                      {16200, 0}, {21600, 0}, {21600, 21600}, {0, 21600}};
    // Rectangles are compared in order as well as by value. The U gives its two arms for the band
    // 0 to 150, then the full width for 150 to 200; tight wrapping appends the opening as a fourth
    // rectangle at the end.
    const Case cases[] = {
        {"the default square is one rectangle", kWrapTight, {}, {{0, 0, 200, 200}}},
        {"a U shape keeps its opening for through wrapping",
         kWrapThrough,
         u,
         {{0, 0, 50, 150}, {150, 0, 200, 150}, {0, 150, 200, 200}}},
        {"tight wrapping fills the opening",
         kWrapTight,
         u,
         {{0, 0, 50, 150}, {150, 0, 200, 150}, {0, 150, 200, 200}, {50, 0, 150, 150}}},
    };
    TDoc &doc = NewDoc();
    for (const Case &c : cases) {
        TShape &shape = AddShape(doc, c.kind);
        // The placement at 4000 does not show in the results: the region is measured from the
        // shape's own top left corner.
        shape.PlacedRect = {4000, 4000, 5600, 5600};
        shape.Props.WrapPolygon = c.polygon;
        EXPECT_EQ(shape.BuildWrapRegion(), c.expected) << c.name;
    }
}

TEST_F(ShapeGeometryTest, TheWrapRegionIsCachedUntilDropped)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddShape(doc, kWrapTight);
    shape.PlacedRect = {0, 0, 800, 800};
    ASSERT_EQ(shape.BuildWrapRegion(), (std::vector<TRect>{{0, 0, 100, 100}}));
    // Changing the rectangle does not invalidate the cached region, so the next call still answers
    // 100 units of width. Code that moves or resizes a shape has to call DropWrapRegion before it
    // builds again; only then does 1600 / 8 = 200 appear.
    shape.PlacedRect = {0, 0, 1600, 800};
    EXPECT_EQ(shape.BuildWrapRegion(), (std::vector<TRect>{{0, 0, 100, 100}}));
    shape.DropWrapRegion();
    EXPECT_EQ(shape.BuildWrapRegion(), (std::vector<TRect>{{0, 0, 200, 100}}));
}

TEST_F(ShapeGeometryTest, TheEditedWrapPolygonIsClosedAndScaledToTheWindow)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddShape(doc, kWrapThrough);
    // The window is 216 pixels each way, so 100 polygon units make one pixel and the results are
    // easy to follow.
    const TRect view{100, 200, 316, 416};
    EXPECT_TRUE(shape.GetWrapPolygon(view, nullptr).empty()) << "not placed";
    // This pointer must never be followed, as it does not point to a page. The test holds only
    // while GetWrapPolygon does no more than compare Page with null.
    TPage *somePage = reinterpret_cast<TPage *>(&doc); // only tested for presence
    shape.Page = somePage;
    // The default square starts at its top right corner, and the first point is repeated at the
    // end to close the outline: four corners give five points.
    const std::vector<TPoint> square = {{316, 200}, {316, 416}, {100, 416}, {100, 200}, {316, 200}};
    EXPECT_EQ(shape.GetWrapPolygon(view, nullptr), square);
    // A point index of 0 or more replaces that point: 10800 units are 108 pixels, so point 1 moves
    // to 100 + 108 and 200 + 108.
    const WrapPointEdit replace{1, {10800, 10800}};
    EXPECT_EQ(shape.GetWrapPolygon(view, &replace)[1], (TPoint{208, 308}));
    // Index -1 inserts the point after point 0 instead, which makes five corners and the closing
    // point, six in all.
    const WrapPointEdit insert{-1, {0, 10800}};
    const std::vector<TPoint> inserted = shape.GetWrapPolygon(view, &insert);
    EXPECT_EQ(inserted.size(), 6u);
    EXPECT_EQ(inserted[1], (TPoint{100, 308}));
    shape.Props.WrapKind = kWrapSquare;
    EXPECT_TRUE(shape.GetWrapPolygon(view, nullptr).empty());
}

TEST(ShapeHandlesTest, CentreHandlesOnlyWhereThereIsRoomForThreeHandles)
{
    struct Case
    {
        const char *name;
        TRect rect;
        uint16_t bits;
    };
    // Bit n stands for handle n, and bit 0 is unused. The handles run from top left to bottom
    // right by rows: 1 to 3 on top, 4 and 5 at the sides, 6 to 8 at the bottom. 0x1FE is therefore
    // bits 1 to 8.
    const uint16_t corners = (1 << 1) | (1 << 3) | (1 << 6) | (1 << 8);
    const Case cases[] = {
        {"large: all eight", {0, 0, 100, 100}, 0x1FE},
        {"narrow: no top and bottom centre",
         {0, 0, 20, 100},
         uint16_t(corners | (1 << 4) | (1 << 5))},
        {"low: no middle left and right", {0, 0, 100, 20}, uint16_t(corners | (1 << 2) | (1 << 7))},
        {"small: corners only", {0, 0, 20, 20}, corners},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetHandleSet(c.rect, 7, false).Bits, c.bits) << c.name;
    EXPECT_EQ(GetHandleSet({0, 0, 100, 100}, 7, true).Bits, 0) << "during a drag";
}

TEST(ShapeHandlesTest, HandleSquaresSitOnTheEdgesOrKeepClearOfTheMiddle)
{
    // With size 8 a corner square reaches 3 pixels outside the rectangle and 5 inside: the left
    // edge 10 gives 7 to 15. A centre handle is centred on its side: the middle 60 gives 56 to 64.
    const ShapeHandleSet large = GetHandleSet({10, 20, 110, 220}, 8, false);
    EXPECT_EQ(large.Squares[1], (TRect{7, 17, 15, 25}));
    EXPECT_EQ(large.Squares[2], (TRect{56, 17, 64, 25}));
    EXPECT_EQ(large.Squares[5], (TRect{105, 116, 113, 124}));
    EXPECT_EQ(large.Squares[8], (TRect{105, 215, 113, 223}));
    // Small: the corners move out so that they do not cover each other.
    const ShapeHandleSet small = GetHandleSet({0, 0, 10, 10}, 8, false);
    // Here the squares stand wholly outside with 3 pixels between: the top left one ends at -3,
    // the bottom right one starts at 10 + 3.
    EXPECT_EQ(small.Squares[1], (TRect{-11, -11, -3, -3}));
    EXPECT_EQ(small.Squares[8], (TRect{13, 13, 21, 21}));
}

TEST(ShapeResizeTest, TheOppositeSideStaysAndNoSideGoesBelow72Twips)
{
    struct Case
    {
        const char *name;
        int handle;
        double fx, fy;
        bool lock;
        TRect expected; // from {1000, 1000, 3000, 2000}
    };
    // The start is 2000 wide and 1000 high. The locked corner 6 uses 2.0 for both sides, so the
    // width 4000 is measured back from the fixed right edge, 3000 - 4000 = -1000. Handle 3 asks
    // for 0 by 10 twips and gets 72 by 72, still measured from the fixed left and bottom edges.
    const Case cases[] = {
        {"bottom-right grows right and down", 8, 1.5, 2.0, false, {1000, 1000, 4000, 3000}},
        {"top-left keeps the bottom-right corner", 1, 0.5, 0.5, false, {2000, 1500, 3000, 2000}},
        {"top centre keeps the width", 2, 3.0, 0.5, false, {1000, 1500, 3000, 2000}},
        {"middle left keeps the height", 4, 0.25, 9.0, false, {2500, 1000, 3000, 2000}},
        {"a locked corner takes the larger factor", 6, 1.2, 2.0, true, {-1000, 1000, 3000, 3000}},
        {"a locked edge handle stays free", 5, 1.2, 2.0, true, {1000, 1000, 3400, 2000}},
        {"shrinking stops at 72 twips", 3, 0.0, 0.01, false, {1000, 1928, 1072, 2000}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetResizedRect({1000, 1000, 3000, 2000}, c.handle, c.fx, c.fy, c.lock),
                  c.expected)
            << c.name;
}

TEST_F(ShapeGeometryTest, SwitchingToInlineKeepsTheSizeAsScales)
{
    TDoc &doc = NewDoc();
    TShape &shape = AddShape(doc, kWrapSquare);
    shape.Picture().ImageKind = gkMetafile;
    ASSERT_TRUE(shape.Picture().SetSourceFile({}, "not a metafile", false));
    // The rectangle is 10800 by 43200 twips against a natural size of 21600 each way, 1440 pixels
    // of 15 twips, so the scales become 50 and 200 percent.
    shape.Props.Rect = {100, 100, 100 + 10800, 100 + 43200};
    shape.Props.SetProp(kSpPosH, kPosCentre);
    shape.Props.SetProp(kSpLockAspectRatio, 1);
    shape.Props.SetProp(kSpFillColor, 255);
    shape.SetFloating(false, {});
    EXPECT_EQ(shape.Props.NaturalWidth, 21600) << "an unreadable metafile stands in at 1440 pixels";
    EXPECT_EQ(shape.Props.NaturalHeight, 21600);
    EXPECT_EQ(shape.Props.ScaleX, 50);
    EXPECT_EQ(shape.Props.ScaleY, 200);
    EXPECT_EQ(shape.Props.Rect, ShapeRect{});
    EXPECT_EQ(shape.Props.WrapKind, kWrapInline);
    // Of the pairs only the aspect lock survives the switch; position and fill colour go.
    EXPECT_EQ(shape.Props.Pairs(), (std::vector<TShapeProps::Pair>{{kSpLockAspectRatio, 1}}));
}

TEST_F(ShapeGeometryTest, SwitchingToFloatingStandsTheShapeOnTheAnchorLine)
{
    struct Case
    {
        const char *name;
        int8_t alignment;
        int32_t posh; // before; kPropUnset when absent
        int32_t expectedPosh;
    };
    const Case cases[] = {
        {"left paragraph: absolute", 0, kPropUnset, kPosAbsolute},
        {"centred paragraph: centred", 1, kPropUnset, kPosCentre},
        {"right paragraph: right", 2, kPropUnset, kPosRight},
        {"a posh of its own is kept", 1, kPosRight, kPosRight},
    };
    TDoc &doc = NewDoc();
    for (const Case &c : cases) {
        TShape &shape = AddShape(doc, kWrapInline);
        shape.Props.NaturalWidth = 2000;
        shape.Props.NaturalHeight = 1000;
        shape.Props.ScaleX = shape.Props.ScaleY = 50;
        // The two scales count only while this flag is off; at 50 percent the 2000 by 1000 picture
        // becomes 1000 by 500.
        shape.Props.FitToTextWidth = false;
        // Setting kPropUnset leaves no pair, so in those cases the paragraph's alignment decides
        // the position.
        shape.Props.SetProp(kSpPosH, c.posh);
        shape.Props.SetProp(kSpPosRelV, kRelPage);
        shape.SetFloating(true, {700, 300, 40, 200, c.alignment});
        // The wrap kind is set to a floating one by hand, so that the second SetFloating below
        // meets a shape that floats already and must leave the Props unchanged, even with an empty
        // anchor.
        shape.Props.WrapKind = kWrapSquare;
        EXPECT_EQ(shape.Props.Rect, (ShapeRect{700, 40, 1700, 540})) << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpPosH), c.expectedPosh) << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpPosRelV), kRelColumn) << c.name;
        EXPECT_EQ(shape.Props.Pairs().front(), (TShapeProps::Pair{kSpShapeType, 75})) << c.name;
        EXPECT_TRUE(shape.Props.HasProp(kSpLayoutInCell)) << c.name;
        const TShapeProps before = shape.Props;
        shape.SetFloating(true, {});
        EXPECT_EQ(shape.Props, before) << c.name << ": already floating";
    }
}

TEST_F(ShapeGeometryTest, SortOrders)
{
    TDoc &doc = NewDoc();
    TShape &a = AddShape(doc, kWrapSquare), &b = AddShape(doc, kWrapSquare);
    a.Props.StackingOrder = 5;
    b.Props.StackingOrder = 1;
    EXPECT_GT(CompareShapesByLayerAndOrder(a, b), 0);
    // The layer is compared before the stacking order: a still has order 5 against 1, yet now
    // comes first.
    a.Layer = kShapeLayerHeaderFooter;
    EXPECT_LT(CompareShapesByLayerAndOrder(a, b), 0) << "headers and footers first";
    // Both anchors are in paragraph 2, so the offsets 1 and 4 decide.
    a.ParIndex = 2, a.AnchorOffset = 1, b.ParIndex = 2, b.AnchorOffset = 4;
    EXPECT_LT(CompareByAnchorPosition(a, b), 0);
    EXPECT_EQ(CompareByAnchorPosition(a, a), 0);
}

} // namespace
