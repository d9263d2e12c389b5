// The mouse over floating shapes in a shown window on a laid-out document: the pointer
// and the hover frame follow it, and a press on a shape and a drag move the selected
// shapes as one undo step, to a new paragraph when the drag ends beside it.
#include "HitTestFixture.h"

#include "document/TInlineCode.h"
#include "document/TShape.h"
#include "document/UndoRedo.h"
#include "editing/ShapeFormatting.h"
#include "editing/TextOperationHandlers.h"
#include "layout/Pagination.h"
#include "layout/ShapeViewRects.h"
#include "layout/TPage.h"
#include "tests/support/FloatingShapes.h"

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
    void MakeShapeDocument()
    {
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        TPar &first = *doc->ParagraphAt(0);
        first.Attrs() = DefaultParAttrs();
        auto made = std::make_unique<TShape>(doc.get());
        made->Props.WrapKind = kWrapSquare;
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
        const TRect r = OffsetRect(ShapePageRect(*doc, Shape()), page.PixelBounds.left,
                                   page.PixelBounds.top);
        const TPoint corner = Form().DocToClient({r.left, r.top});
        return {corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()};
    }
    static TPoint Centre(const TRect &r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    void Hover(TPoint point)
    {
        const QPointF at(point.x, point.y);
        QMouseEvent event(QEvent::MouseMove, at, Form().mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, {});
        QApplication::sendEvent(&Form(), &event);
    }
    void Drag(TPoint from, TPoint to)
    {
        Send(QEvent::MouseButtonPress, from, {});
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Send(QEvent::MouseButtonRelease, to, {});
    }
};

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
        Qt::CursorShape cursor;
        ObjectHandle hovered;
    };
    const Case cases[] = {
        {"over the words", text, false, Qt::IBeamCursor, kNoHandle},
        {"over the picture", Centre(shape), false, Qt::ArrowCursor, 1},
        {"over the selected picture's corner handle", {shape.right - 2, shape.bottom - 2}, true,
         Qt::SizeFDiagCursor, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc->SelectedShapes = c.selected ? std::vector<ObjectHandle>{1} : std::vector<ObjectHandle>{};
        Hover(c.at);
        EXPECT_EQ(Form().cursor().shape(), c.cursor);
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

} // namespace
