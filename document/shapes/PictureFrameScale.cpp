/*
 * Sets a picture's percentage scales so that its natural size fills a given frame. If either scale
 * would fall outside the allowed limits, the frame is first taken as the new natural size, which
 * brings the scales to about 100. A width or height of 0 leaves that direction's scale unchanged.
 */
#include "document/shapes/PictureFrameScale.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullScale = 100;

double Scale(double size, int32_t natural)
{
    return std::round(size * kFullScale / natural);
}

bool Reachable(double size, int32_t natural)
{
    // With no size asked for, or no natural size to divide by, there is no scale to reject.
    if (size == 0 || natural <= 0)
        return true;
    const double scale = Scale(size, natural);
    return scale >= kMinPictureScalePercent && scale <= kMaxPictureScalePercent;
}

int32_t Twips(double size)
{
    return std::max(platform::ClampToInt32(std::llround(size)), 1);
}

void TakeFrameAsNaturalSize(TShapeProps &props, double width, double height)
{
    if (width != 0) {
        const int32_t naturalWidth = Twips(width);
        // Without a height, the natural height follows in proportion: 200 by 100 with width 400
        // becomes 400 by 200. This needs the old NaturalWidth, so it must precede the assignment
        // below.
        if (height == 0 && props.NaturalWidth > 0)
            props.NaturalHeight = platform::ClampToInt32(int64_t{props.NaturalHeight} *
                                                         naturalWidth / props.NaturalWidth);
        props.NaturalWidth = naturalWidth;
    }
    if (height != 0)
        props.NaturalHeight = Twips(height);
}

int32_t FittedScale(double size, int32_t natural)
{
    if (natural <= 0)
        return int32_t(kFullScale);
    return static_cast<int32_t>(
        std::clamp<double>(Scale(size, natural), kMinPictureScalePercent, kMaxPictureScalePercent));
}

} // namespace

void ScalePictureToFrame(TShapeProps &props, double width, double height)
{
    if (!Reachable(width, props.NaturalWidth) || !Reachable(height, props.NaturalHeight))
        TakeFrameAsNaturalSize(props, width, height);
    if (width != 0)
        props.ScaleX = FittedScale(width, props.NaturalWidth);
    if (height != 0)
        props.ScaleY = FittedScale(height, props.NaturalHeight);
}
