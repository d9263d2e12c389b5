// The floating-shape part of the hit test on a page: the points and edges of the wrap
// polygon being edited, and the anchor marker the page painted last.
#include "docwindow/shapes/ShapeHitTest.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/ScreenUnits.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "support/HeadlessDocumentHost.h"

#include <gtest/gtest.h>

namespace {

// Builds one square shape on a bare page, without a window or real layout, and runs HitTestShapes
// on chosen pixels. The tests switch the state it reads, the focused shape and the anchor marker's
// rectangle and page, and compare the fields it fills in.
constexpr ObjectHandle kShape = 1;

class ShapeHitTestTest : public ::testing::Test
{
protected:
    ShapeHitTestTest()
    {
        SetScreenDpi(96);
        doc = std::make_unique<TDoc>(false);
        auto shape = std::make_unique<TShape>(doc.get());
        shape->Props.WrapKind = kWrapTight;           // the default square: no polygon of its own
        // In twips; at 96 dpi 15 of them make a pixel, so 1500 is 100.
        shape->PlacedRect = {1500, 1500, 3000, 3000}; // 100..200 pixels at 100%
        shape->Page = &page;
        // The first shape added is expected to get handle 1, which kShape stands for.
        doc->AddShape(std::move(shape));
        page.Doc = doc.get();
        page.Shapes = {kShape};
        doc->SelectedShapes = {kShape};
    }

    THitTestInfo At(TPoint point)
    {
        THitTestInfo info;
        HitTestShapes(*doc, page, point, info);
        return info;
    }

    // Declared before doc, so it is built first and outlives the document.
    HeadlessDocumentHost host;
    std::unique_ptr<TDoc> doc;
    TPage page;
};

TEST_F(ShapeHitTestTest, WrapPointsAndEdgesOfTheEditedShape)
{
    // Vertices count from 0 with -1 for none, segments from 1 with 0 for none. A hit on a point
    // also names a segment that meets there and stores the point's exact place, so (102,198) gives
    // (0,21600). On an edge the pixel is scaled to the 21600 square: x 199 lies 99 of 100 pixels
    // in, 99 * 216 = 21384.
    struct Case
    {
        const char *what;
        bool edited;
        TPoint point;
        int32_t vertex, segment;
        WrapPoint stored;
    };
    // The default square runs (21600,0), (21600,21600), (0,21600), (0,0) and back.
    const Case cases[] = {
        {"on the first point", true, {200, 100}, 0, 4, {21600, 0}},
        {"near the third point", true, {102, 198}, 2, 3, {0, 21600}},
        {"on the closing edge", true, {150, 100}, -1, 4, {10800, 0}},
        {"on the right edge", true, {199, 150}, -1, 1, {21384, 10800}},
        {"inside, far from the outline", true, {150, 150}, -1, 0, {0, 0}},
        {"not being edited", false, {200, 100}, -1, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc->FocusedShape = c.edited ? kShape : kNoHandle;
        const THitTestInfo info = At(c.point);
        EXPECT_EQ(info.VertexIndex, c.vertex);
        EXPECT_EQ(info.SegmentIndex, c.segment);
        EXPECT_EQ(info.VertexPoint, c.stored);
        // The shape's right and bottom edges are exclusive, so (200,100) hits the first wrap point
        // with no shape under it. Whether the polygon is being edited makes no difference here.
        EXPECT_EQ(info.ShapeUnder, c.point.x < 200 && c.point.y < 200 ? kShape : kNoHandle);
    }
}

TEST_F(ShapeHitTestTest, TheAnchorMarkerOfThePageIsHit)
{
    PageLayoutState &state = LayoutStateOf(*doc);
    state.AnchorMarkerRect = {10, 20, 24, 36};
    state.AnchorMarkerPage = page.Index;
    EXPECT_TRUE(At({12, 30}).OnAnchorMarker);
    EXPECT_FALSE(At({30, 30}).OnAnchorMarker);
    // Same point and rectangle as the hit above; only the page differs.
    state.AnchorMarkerPage = page.Index + 1;
    EXPECT_FALSE(At({12, 30}).OnAnchorMarker) << "drawn on another page";
}

} // namespace
