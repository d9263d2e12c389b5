// The mouse over floating shapes in a shown window on a laid-out document: the pointer
// and the hover frame follow it, and a press on a shape and a drag move the selected
// shapes as one undo step, to a new paragraph when the drag ends beside it; the anchor
// marker and the wrap points of the edited shape are dragged likewise.
#include "HitTestFixture.h"

#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/ShapeFormatting.h"
#include "editing/text/TextOperationHandlers.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/shapes/AnchorMarker.h"
#include "layout/shapes/ShapeViewRects.h"
#include "tests/support/FloatingShapes.h"

#include <cstdlib>

namespace {

class ShapeMoveTest : public MouseTest
{
protected:
    ShapeMoveTest()
    {
        RegisterTextOperations();
        RegisterShapeOperationHandlers();
    }

    // A square picture an inch wide and half an inch high at the start of the first of
    // two paragraphs of words.
    void MakeShapeDocument(uint8_t wrapKind = kWrapSquare)
    {
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        TPar &first = *doc->ParagraphAt(0);
        first.Attrs() = DefaultParAttrs();
        auto made = std::make_unique<TShape>(doc.get());
        made->Props.WrapKind = wrapKind;
        made->Props.Rect = {0, 0, 1440, 720};
        AppendFloatingShape(*doc, first, std::move(made));
        first.AppendText(u"Words beside the picture and below it. More words follow here.");
        first.AppendCode(icSpecialChar, scParMark);
        TPar &second = doc->AppendParagraph(spMain, NewPar(*doc));
        second.Attrs() = DefaultParAttrs();
        second.AppendText(u"A second paragraph.");
        second.AppendCode(icSpecialChar, scParMark);
        LayOutAndShow();
    }

    TShape &Shape() { return *doc->Shape(1); }
    // The shape's rectangle in the window.
    TRect ClientRect()
    {
        const TPage &page = *PageAt(*doc, 0);
        const TRect r =
            OffsetRect(ShapePageRect(*doc, Shape()), page.PixelBounds.left, page.PixelBounds.top);
        const TPoint corner = Form().DocToClient({r.left, r.top});
        return {corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()};
    }
    static TPoint Centre(const TRect &r)
    {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void Drag(TPoint from, TPoint to)
    {
        Send(QEvent::MouseButtonPress, from, {});
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Send(QEvent::MouseButtonRelease, to, {});
    }
};

// The snap lines of a page: each box's outer and inner edges, page-relative through its
// ancestors, once as they are and once less the shape's extent.
TEST(ShapeSnapLines, EveryBoxGivesItsEdgesAndTheEdgesLessTheShape)
{
    TBox page;
    page.Kind = bkPage;
    page.Bounds = {500, 700, 12740, 16540}; // where the page sits does not count
    page.InnerMargins = {1800, 1440, 1800, 1440};
    TBox body;
    body.Bounds = {1800, 1440, 10440, 14400};
    TBox cell;
    cell.Bounds = {100, 200, 2100, 900};
    cell.InnerMargins = {108, 0, 108, 0};
    page.Children = {&body};
    body.Children = {&cell};
    const std::vector<int32_t> across = CollectSnapLines(page, 1000, false);
    const std::vector<int32_t> expected = {
        0,    -1000, 12240, 11240, 1800, 800,  10440, 9440, // the page
        1800, 800,   10440, 9440,  1800, 800,  10440, 9440, // the body, no padding
        1900, 900,   3900,  2900,  2008, 1008, 3792,  2792, // the cell inside it
    };
    EXPECT_EQ(across, expected);
    const std::vector<int32_t> down = CollectSnapLines(page, 500, true);
    ASSERT_EQ(down.size(), 24u);
    EXPECT_EQ(down[16], 1640) << "the cell's top below the body's";
    EXPECT_EQ(down[17], 1140);
}

// A shape dragged by 50 pixels (750 twips) lands on the ruler grid of an eighth of an
// inch halved (90 twips), the nearest point to where the mouse put it.
TEST_F(ShapeMoveTest, AMovedShapeSnapsToTheRulerGrid)
{
    MakeShapeDocument();
    const int32_t before = Shape().PlacedRect.left;
    const TPoint from = Centre(ClientRect());
    Drag(from, {from.x + 50, from.y});
    const int32_t after = Shape().PlacedRect.left;
    EXPECT_EQ(after % 90, 0) << after;
    EXPECT_LE(std::abs(after - (before + 750)), 45) << after;
}

TEST_F(ShapeMoveTest, ThePointerAndTheHoverFrameFollowTheMouse)
{
    MakeShapeDocument();
    const TRect shape = ClientRect();
    const TPoint text = PointAt(1, 3);
    struct Case
    {
        const char *what;
        TPoint at;
        bool selected;
        uint8_t cursor; // of the window's cursor table
        ObjectHandle hovered;
    };
    const Case cases[] = {
        {"over the words", text, false, crIBeam, kNoHandle},
        {"over the picture", Centre(shape), false, crSelectPicture, 1},
        {"over the selected picture's corner handle",
         {shape.right - 2, shape.bottom - 2},
         true,
         crSizeNwSe,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc->SelectedShapes =
            c.selected ? std::vector<ObjectHandle>{1} : std::vector<ObjectHandle>{};
        Hover(c.at);
        EXPECT_TRUE(ShowsCursor(c.cursor)) << "shape " << Form().cursor().shape();
        EXPECT_EQ(LayoutStateOf(*doc).HoverShape, c.hovered);
    }
}

TEST_F(ShapeMoveTest, ADraggedShapeMovesAsOneStepAndTakesTheParagraphItEndsBeside)
{
    struct Case
    {
        const char *what;
        TPoint by;   // pixels at 100 %
        int32_t par; // the anchor after the move
    };
    const Case cases[] = {
        {"to the right within its paragraph", {48, 0}, 0},
        {"down beside the second paragraph", {0, 0}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MakeShapeDocument();
        const ShapeRect before = Shape().Props.Rect;
        const TRect rect = ClientRect();
        TPoint by = c.by;
        if (c.par == 1) // the shape's top to just below the second paragraph's top
            by.y = PointAt(1, 0).y + 2 - rect.top;
        const TPoint from = Centre(rect);
        Drag(from, {from.x + by.x, from.y + by.y});
        EXPECT_FALSE(Form().StateFlags & dfsShapeMove);
        ASSERT_NE(Shape().AnchorPar, nullptr);
        EXPECT_EQ(Shape().AnchorPar->GetIndex(), c.par);
        if (c.par == 0) {
            EXPECT_EQ(Shape().Props.Rect.Left - before.Left, 720) << "48 pixels are 720 twips";
            EXPECT_EQ(Shape().Props.Rect.Right - before.Right, 720);
            EXPECT_EQ(Shape().Props.Rect.Top, before.Top);
        }
        Undo(*doc, true);
        EXPECT_TRUE(Shape().Props.Rect == before);
        EXPECT_EQ(Shape().AnchorPar->GetIndex(), 0);
        doc.reset();
    }
}

// Dragging the bottom right handle of the selected picture sizes it by the mouse; far up
// and left it keeps its smallest side of 72 twips. One undo step each.
TEST_F(ShapeMoveTest, AHandleDraggedResizesThePictureNeverBelow72Twips)
{
    struct Case
    {
        const char *what;
        TPoint by;
        int32_t width, height; // twips afterwards
    };
    const Case cases[] = {
        {"half an inch wider and a quarter higher", {48, 24}, 1440 + 720, 720 + 360},
        {"far up and to the left", {-400, -300}, kMinShapeSide, kMinShapeSide},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MakeShapeDocument();
        doc->SelectedShapes = {1};
        const ShapeRect before = Shape().Props.Rect;
        const TRect rect = ClientRect();
        const TPoint handle{rect.right - 2, rect.bottom - 2};
        ASSERT_EQ(Hit(handle).ShapeHandle, 8);
        Drag(handle, {handle.x + c.by.x, handle.y + c.by.y});
        EXPECT_FALSE(Form().StateFlags & dfsShapeResize);
        const ShapeRect &after = Shape().Props.Rect;
        EXPECT_EQ(after.Right - after.Left, c.width);
        EXPECT_EQ(after.Bottom - after.Top, c.height);
        EXPECT_EQ(after.Left, before.Left) << "the opposite corner stays";
        Undo(*doc, true);
        EXPECT_TRUE(Shape().Props.Rect == before);
        doc.reset();
    }
}

// The selected tight-wrapped picture shows its wrap points: a point dragged moves, an edge
// dragged gets a new point, a point pressed with Ctrl goes while three remain. Each edit
// is one undo step; the polygon shows the dragged point while the button is down.
TEST_F(ShapeMoveTest, WrapPointsAreMovedInsertedAndDeleted)
{
    constexpr int32_t kUnits = kWrapPolygonUnits;
    const auto near = [](WrapPoint a, WrapPoint b) {
        // A pixel of rounding is 225 units across the inch and 450 down the half inch.
        return std::abs(a.first - b.first) <= 300 && std::abs(a.second - b.second) <= 600;
    };
    MakeShapeDocument(kWrapTight);
    doc->SelectedShapes = {1};
    doc->FocusedShape = 1;
    const TRect rect = ClientRect();
    const TPoint topRight{rect.right, rect.top};
    ASSERT_EQ(Hit(topRight).VertexIndex, 0);
    // 24 pixels in and down: a quarter of the width and half of the height.
    const TPoint to{rect.right - 24, rect.top + 24};
    Send(QEvent::MouseButtonPress, topRight, {});
    Move(to);
    ASSERT_TRUE(Form().StateFlags & dfsWrapPointDrag);
    ASSERT_TRUE(LayoutStateOf(*doc).WrapPointDrag.has_value());
    EXPECT_TRUE(near(LayoutStateOf(*doc).WrapPointDrag->Point, {kUnits * 3 / 4, kUnits / 2}));
    EXPECT_TRUE(ShowsCursor(crMoveWrapPoint));
    Send(QEvent::MouseButtonRelease, to, {});
    EXPECT_FALSE(LayoutStateOf(*doc).WrapPointDrag.has_value()) << "the polygon shows as stored";
    ASSERT_EQ(Shape().Props.WrapPolygon.size(), 4u);
    EXPECT_TRUE(near(Shape().Props.WrapPolygon[0], {kUnits * 3 / 4, kUnits / 2}));
    Undo(*doc, true);
    EXPECT_FALSE(Shape().Props.HasCustomWrapPolygon());

    // The left edge's middle dragged left: a fifth point between the last and the first.
    const TPoint leftMiddle{rect.left, (rect.top + rect.bottom) / 2};
    ASSERT_EQ(Hit(leftMiddle).VertexIndex, -1);
    Drag(leftMiddle, {leftMiddle.x - 12, leftMiddle.y});
    ASSERT_EQ(Shape().Props.WrapPolygon.size(), 5u);
    // The left edge joins the third point to the fourth: the new point comes between.
    EXPECT_TRUE(near(Shape().Props.WrapPolygon[3], {-kUnits / 8, kUnits / 2}));

    Undo(*doc, true);
    const TPoint bottomLeft{rect.left, rect.bottom};
    Click(bottomLeft, Qt::ControlModifier);
    ASSERT_EQ(Shape().Props.WrapPolygon.size(), 3u) << "the bottom left point went";
    EXPECT_EQ(Shape().Props.WrapPolygon[2], WrapPoint(0, 0));
    Click(topRight, Qt::ControlModifier);
    EXPECT_EQ(Shape().Props.WrapPolygon.size(), 3u) << "three points stay";
    EXPECT_EQ(doc->SelectedShapes, std::vector<ObjectHandle>{1});
}

// The anchor marker dragged beside the second paragraph anchors the picture there; the
// picture does not move. One undo step gives the first paragraph back.
TEST_F(ShapeMoveTest, TheAnchorMarkerDraggedAnchorsThePictureElsewhere)
{
    MakeShapeDocument();
    doc->SelectedShapes = {1};
    // Where painting puts the marker (the test's painting draws no pages).
    TPage &page = *PageAt(*doc, 0);
    TRect onPage;
    ASSERT_TRUE(GetLineMarkerRect(page, onPage));
    const PageLayoutState &state = LayoutStateOf(*doc);
    const TRect marker = OffsetRect(onPage, page.PixelBounds.left, page.PixelBounds.top);
    const TPoint from =
        Form().DocToClient({(marker.left + marker.right) / 2, (marker.top + marker.bottom) / 2});
    ASSERT_TRUE(Hit(from).OnAnchorMarker);
    const TRect placed = Shape().PlacedRect;
    const TPoint to{from.x, PointAt(1, 0).y + 2};
    Send(QEvent::MouseButtonPress, from, {});
    Move({from.x, (from.y + to.y) / 2});
    Move(to);
    EXPECT_EQ(state.AnchorDragPar, 1) << "the marker shows at the second paragraph";
    EXPECT_TRUE(ShowsCursor(crMoveAnchor));
    Send(QEvent::MouseButtonRelease, to, {});
    EXPECT_EQ(state.AnchorDragPage, -1);
    ASSERT_NE(Shape().AnchorPar, nullptr);
    EXPECT_EQ(Shape().AnchorPar->GetIndex(), 1);
    EXPECT_TRUE(Shape().PlacedRect == placed) << "the picture stays where it was";
    Undo(*doc, true);
    EXPECT_EQ(Shape().AnchorPar->GetIndex(), 0);
}

} // namespace
