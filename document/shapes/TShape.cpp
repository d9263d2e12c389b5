/*
 * Creates a shape together with its picture and works out the shape's size. Natural sizes are held
 * in twips in Props, and GetScale picks the percentages that ScaledSize applies to them.
 * TakeNaturalSizeFromPicture fills the natural size from the picture's pixels, so it has to run
 * before FitScale or the size getters can give a useful result for a new picture.
 */
#include "document/shapes/TShape.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/shapes/PictureMemory.h"
#include "foundation/ScreenUnits.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/pictures/MetafilePlayer.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

using platform::MulDiv;

// A metafile without a readable size stands in as this many pixels each way.
constexpr int32_t kMetafileFallbackSide = 1440;

// Tries three sources in turn: the stored extents, the header in the source bytes, then the fixed
// fallback. Extents are hundredths of a millimetre, so 2540 becomes 96 pixels. A size with either
// side zero or negative counts as missing and moves on to the next source.
TPoint MetafilePixelSize(const TDocGraphic &picture)
{
    TPoint size;
    if (picture.FromWindowsMetafile && picture.MappingMode == kMappingModeAnisotropic)
        size = {MulDiv(picture.MetafileXExtent, kStandardPixelsPerInch, kHundredthsMmPerInch),
                MulDiv(picture.MetafileYExtent, kStandardPixelsPerInch, kHundredthsMmPerInch)};
    if (size.x <= 0 || size.y <= 0) {
        const AnsiString bytes = picture.ReadSourceBytes();
        if (std::optional<MetafileHeader> header = ReadMetafileHeader(bytes))
            size = MetafileNaturalSize(*header, kStandardPixelsPerInch);
    }
    if (size.x <= 0 || size.y <= 0)
        return {kMetafileFallbackSide, kMetafileFallbackSide};
    return size;
}

} // namespace

// The scales are set here because a default TShapeProps has them at 0, which would make ScaledSize
// return nothing but zeros.
TShape::TShape(TDoc *owner) : owner_(owner), picture_(std::make_unique<TDocGraphic>(*this))
{
    Props.SetProp(kSpShapeType, kShapeTypePictureFrame);
    Props.ScaleX = Props.ScaleY = 100;
}

TShape::~TShape()
{
    // Members are destroyed after this body, so the call still receives a shape with its picture.
    ForgetLastDrawnShape(*this);
}

// For three of the properties mere presence is enough, even with the value 0; kSpHorizRule must
// also be positive.
bool TShape::IsHorizontalRule() const
{
    return Props.HasProp(kSpPctHR) || Props.HasProp(kSpHeightHR) || Props.HasProp(kSpWidthHR) ||
           (Props.HasProp(kSpHorizRule) && Props.GetProp(kSpHorizRule) > 0);
}

std::pair<int32_t, int32_t> TShape::GetScale() const
{
    if (Props.FitToTextWidth)
        return {Props.UniformScale, Props.UniformScale};
    return {Props.ScaleX, Props.ScaleY};
}

std::pair<int32_t, int32_t> TShape::ScaledSize() const
{
    const auto [sx, sy] = GetScale();
    return {MulDiv(Props.NaturalWidth, sx, 100), MulDiv(Props.NaturalHeight, sy, 100)};
}

TPoint TShape::GetPixelSize() const
{
    const int32_t dpi = ScreenDpi();
    return {std::min(MulDiv(Props.NaturalWidth, dpi, 1440), kMaxRenderSide),
            std::min(MulDiv(Props.NaturalHeight, dpi, 1440), kMaxRenderSide)};
}

// Starting at 100 and taking minimums is what prevents enlarging. A picture 14400 twips wide in a
// space of 7200 gets 50 for both scales, unless the height asks for less. A side of zero is left
// out, which also avoids dividing by it.
void TShape::FitScale(int32_t maxWidth, int32_t maxHeight, bool force)
{
    if (!force && !(GetDocumentSettings().Options().FlagsDOn & kFlagsDOnFitPictures))
        return;
    int32_t scale = 100;
    if (Props.NaturalWidth > 0)
        scale = std::min(scale, MulDiv(100, maxWidth, Props.NaturalWidth));
    if (Props.NaturalHeight > 0)
        scale = std::min(scale, MulDiv(100, maxHeight, Props.NaturalHeight));
    Props.ScaleX = Props.ScaleY = scale;
}

bool TShape::MakeSolidFillPicture()
{
    TPNGImage pixel(TBitmap(1, 1, TPixelFormat::Bits24));
    // The mask keeps the low 24 bits of the property, and red and blue change places before the
    // pixel is set.
    pixel.SetPixelColor(0, 0, SwapRedBlue(uint32_t(Props.GetProp(kSpFillColor)) & 0xFFFFFF));
    picture_->ImageKind = gkPng;
    return picture_->SetSourceFile({}, pixel.SaveToBytes(), false);
}

// A metafile is measured without decoding, whereas other kinds must be loaded first. The size is
// copied out before the picture may be unloaded again. On failure the old natural size stays.
bool TShape::TakeNaturalSizeFromPicture()
{
    TDocGraphic &picture = *picture_;
    TPoint size;
    if (picture.ImageKind == gkMetafile) {
        size = MetafilePixelSize(picture);
    } else {
        picture.SetUnloaded(false);
        size = picture.DecodedSize();
    }
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    if (size.x <= 0 || size.y <= 0)
        return false;
    // The product is formed in 64 bits and clamped, so a huge picture cannot overflow; 100 pixels
    // become 1500 twips.
    Props.NaturalWidth = platform::ClampToInt32(int64_t(size.x) * kTwipsPerStandardPixel);
    Props.NaturalHeight = platform::ClampToInt32(int64_t(size.y) * kTwipsPerStandardPixel);
    return true;
}
