// The \pict group of a shape's picture. A PNG or a JPEG goes out as its own bytes. In
// native-picture mode so does every other picture, as a PNG rendering (an SVG's text kept
// beside it); otherwise a metafile or an SVG goes out as a Windows metafile, as older
// readers expect.
#include "document/TDoc.h"
#include "document/shapes/HorizontalLineDefaults.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/PictureStoredBytes.h"
#include "document/shapes/TShape.h"
#include "files/PictureFiles.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "foundation/pictures/TSVGImage.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

namespace {

using platform::MulDiv;

constexpr int32_t kWmfAnisotropic = 8;

// Holds the raw picture depth one lower for the SVG text, which goes out in hexadecimal
// unless binary data is wanted one level further out.
class LowerRawDepth
{
public:
    LowerRawDepth() { --RawPictureDepth(); }
    ~LowerRawDepth() { ++RawPictureDepth(); }
    LowerRawDepth(const LowerRawDepth &) = delete;
    LowerRawDepth &operator=(const LowerRawDepth &) = delete;
};

void WriteBytes(TRtfWriterState &state, std::string_view bytes)
{
    RtfWriteBinaryData(state, reinterpret_cast<const uint8_t *>(bytes.data()),
                       int32_t(bytes.size()));
}

int32_t PictureHeight(const TShape &shape)
{
    if (!shape.IsHorizontalRule())
        return shape.Props.NaturalHeight;
    return ValidRuleHeight(shape.Props.GetProp(kSpHeightHR));
}

void WriteSizeAndScale(TRtfWriterState &state, const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    const int32_t w = props.NaturalWidth, h = PictureHeight(shape);
    RtfWriteWordInt(state, RtfKeyword("picw"), MulDiv(w, kHundredthsMmPerInch, kTwipsPerInch));
    RtfWriteWordInt(state, RtfKeyword("pich"), MulDiv(h, kHundredthsMmPerInch, kTwipsPerInch));
    RtfWriteWordInt(state, RtfKeyword("picwgoal"), w);
    RtfWriteWordInt(state, RtfKeyword("pichgoal"), h);
    if (props.FitToTextWidth && props.UniformScale != 0) {
        RtfWriteWordInt(state, RtfKeyword("picscalex"), props.UniformScale);
        RtfWriteWordInt(state, RtfKeyword("picscaley"), props.UniformScale);
    } else {
        if (props.ScaleX != 100)
            RtfWriteWordInt(state, RtfKeyword("picscalex"), props.ScaleX);
        if (props.ScaleY != 100)
            RtfWriteWordInt(state, RtfKeyword("picscaley"), props.ScaleY);
    }
    if (props.FitToTextWidth)
        RtfWriteWord(state, RtfKeyword("zoomtofitpage"));
}

void WriteKindSizeAndData(TRtfWriterState &state, int32_t kindWord, const TShape &shape,
                          std::string_view data)
{
    if (kindWord == RtfKeyword("wmetafile"))
        RtfWriteWordInt(state, kindWord, kWmfAnisotropic);
    else
        RtfWriteWord(state, kindWord);
    WriteSizeAndScale(state, shape);
    if (RawPictureDepth() == 0)
        RtfWriteLiteral(state, " ");
    WriteBytes(state, data);
}

// A PNG or a JPEG goes out as itself; a metafile made from its pixels would be many times
// its size.
bool HasRtfKindOfItsOwn(const TDocGraphic &picture)
{
    return picture.ImageKind == gkPng || picture.ImageKind == gkJpeg;
}

} // namespace

void RtfWritePicture(TRtfWriterState &state, TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    RtfOpenGroupWord(state, RtfKeyword("pict"));
    if (shape.Props.WrapKind == 0) {
        const AnsiString props = shape.Props.WritePictureProps();
        if (!props.empty()) {
            RtfOpenDestination(state, RtfKeyword("picprop"));
            RtfWriteLiteral(state, props);
            RtfCloseGroup(state);
        }
    }
    if (picture.ImageKind == gkSvg) {
        picture.SetUnloaded(false);
        if (TSVGImage *svg = picture.Svg()) {
            RtfOpenDestination(state, RtfKeyword("svgdata"));
            RtfWriteLiteral(state, " ");
            LowerRawDepth lowered;
            WriteBytes(state, svg->GetCompressedStream());
            RtfCloseGroup(state);
        }
    }
    if (state.NativePictures || HasRtfKindOfItsOwn(picture)) {
        const int32_t kind =
            picture.ImageKind == gkJpeg ? RtfKeyword("jpegblip") : RtfKeyword("pngblip");
        WriteKindSizeAndData(state, kind, shape, PictureStoredBytes(picture));
    } else {
        WriteKindSizeAndData(state, RtfKeyword("wmetafile"), shape,
                             PictureAsWindowsMetafile(shape, false).value_or(AnsiString()));
    }
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    RtfCloseGroup(state);
}
