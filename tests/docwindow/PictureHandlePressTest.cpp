// A press on a handle of the selected inline picture starts its resize: the handle, how
// far the press is from the dragged edges, and the size limits; elsewhere it does not.
#include "HitTestFixture.h"

#include "document/DocSelection.h"
#include "document/TShape.h"
#include "foundation/TPNGImage.h"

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
};

TEST_F(PictureHandlePressTest, APressOnAHandleOfTheSelectedPictureStartsItsResize)
{
    MakePictureDocument();
    const TPoint left = PointAt(0, 2), right = PointAt(0, 3);
    ASSERT_GT(right.x - left.x, 20);
    const auto pointOf = [&](uint8_t handle) {
        for (int32_t y = left.y - 45; y < left.y + 45; ++y)
            for (int32_t x = left.x - 6; x < right.x + 6; ++x) {
                DocSelection(*doc).SelectInPar(0, 2, 1, 0);
                if (Hit({x, y}).ObjectResizeHandle == handle)
                    return std::optional<TPoint>(TPoint{x, y});
            }
        return std::optional<TPoint>();
    };
    const struct
    {
        uint8_t handle;
        bool movesX, movesY; // the grab is kept in the directions the handle moves
    } cases[] = {{8, true, true}, {1, true, true}, {5, true, false}, {2, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.handle));
        const std::optional<TPoint> point = pointOf(c.handle);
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
        Form().StateFlags &= ~dfsPictureResize; // the drag and its end come later
    }
}

} // namespace
