// A press on a handle of the selected inline picture starts its resize: the handle, how
// far the press is from the dragged edges, and the size limits; elsewhere it does not.
#include "HitTestFixture.h"

#include "document/selection/DocSelection.h"
#include "document/shapes/TShape.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "editing/ShapeFormatting.h"
#include "foundation/pictures/TPNGImage.h"

#include <optional>

namespace {

class PictureHandlePressTest : public MouseTest
{
protected:
    // "ab", a 40 x 30 pixel picture, "cd".
    void MakePictureDocument()
    {
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        TPar &par = *doc->ParagraphAt(0);
        par.Attrs() = DefaultParAttrs();
        par.AppendText(u"ab");
        auto shape = std::make_unique<TShape>(doc.get());
        shape->Picture().ImageKind = gkPng;
        ASSERT_TRUE(shape->Picture().SetSourceFile(
            {}, TPNGImage(TBitmap(40, 30, TPixelFormat::Bits24)).SaveToBytes(), false));
        ASSERT_TRUE(shape->TakeNaturalSizeFromPicture());
        par.AppendCode(icObject, uint32_t(doc->AddShape(std::move(shape))));
        par.AppendText(u"cd");
        par.AppendCode(icSpecialChar, scParMark);
        LayOutAndShow();
    }

    // A client point on the handle of the picture, selected.
    std::optional<TPoint> HandlePoint(uint8_t handle)
    {
        const TPoint left = PointAt(0, 2), right = PointAt(0, 3);
        for (int32_t y = left.y - 45; y < left.y + 45; ++y)
            for (int32_t x = left.x - 6; x < right.x + 6; ++x) {
                DocSelection(*doc).SelectInPar(0, 2, 1, 0);
                if (Hit({x, y}).ObjectResizeHandle == handle)
                    return TPoint{x, y};
            }
        return std::nullopt;
    }
};

TEST_F(PictureHandlePressTest, APressOnAHandleOfTheSelectedPictureStartsItsResize)
{
    MakePictureDocument();
    const TPoint left = PointAt(0, 2), right = PointAt(0, 3);
    ASSERT_GT(right.x - left.x, 20);
    const struct
    {
        uint8_t handle;
        bool movesX, movesY; // the grab is kept in the directions the handle moves
    } cases[] = {{8, true, true}, {1, true, true}, {5, true, false}, {2, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.handle));
        const std::optional<TPoint> point = HandlePoint(c.handle);
        ASSERT_TRUE(point);
        DocSelection(*doc).SelectInPar(0, 2, 1, 0);
        Send(QEvent::MouseButtonPress, *point, {});
        const TObjectResizeState &state = Form().ObjectResize;
        ASSERT_TRUE(Form().StateFlags & dfsPictureResize);
        EXPECT_EQ(state.Handle, c.handle);
        EXPECT_EQ(state.Shape, doc->Shape(1));
        EXPECT_EQ(c.movesX || state.GrabX == 0, true);
        EXPECT_LE(std::abs(state.GrabX), 14); // the handle squares stand out of the corners
        EXPECT_EQ(c.movesY || state.GrabY == 0, true);
        EXPECT_LE(std::abs(state.GrabY), 14);
        EXPECT_EQ(std::pair(state.MinWidth, state.MaxWidth), std::pair(2, 400));
        EXPECT_EQ(std::pair(state.MinHeight, state.MaxHeight), std::pair(1, 300));
        EXPECT_EQ(state.Rect.right - state.Rect.left, 40);
        EXPECT_FALSE(state.Started);
        Send(QEvent::MouseButtonRelease, *point, {});
        EXPECT_FALSE(Form().StateFlags & dfsPictureResize);
        EXPECT_EQ(doc->History().Count(), 0); // a press without a drag changes nothing
    }
}

// Dragging a handle scales the 40 x 30 pixel picture by the dragged frame, within 5 and
// 1000 percent on each axis, as one step that Undo takes back.
TEST_F(PictureHandlePressTest, DraggingAHandleScalesThePicture)
{
    RegisterShapeOperationHandlers();
    MakePictureDocument();
    const struct
    {
        const char *what;
        uint8_t handle;
        TPoint by;
        TPoint scales;
    } cases[] = {
        {"right edge doubled", 5, {40, 0}, {200, 100}},
        {"bottom edge halved", 7, {0, -15}, {100, 50}},
        {"far beyond ten times", 8, {900, 900}, {1000, 1000}},
        {"below five percent", 8, {-60, -60}, {5, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TPoint> from = HandlePoint(c.handle);
        ASSERT_TRUE(from);
        DocSelection(*doc).SelectInPar(0, 2, 1, 0);
        Send(QEvent::MouseButtonPress, *from, {});
        const TPoint to{from->x + c.by.x, from->y + c.by.y};
        Move({from->x + c.by.x / 2, from->y + c.by.y / 2});
        Move(to);
        Send(QEvent::MouseButtonRelease, to, {});
        const TShapeProps &props = doc->Shape(1)->Props;
        EXPECT_EQ((TPoint{props.ScaleX, props.ScaleY}), c.scales);
        Undo(*doc, true);
        EXPECT_EQ(doc->Shape(1)->Props.ScaleX, 100);
    }
}

} // namespace
