/*
 * Keeps the SVG bytes as the only source and derives the rest on first request: the parsed
 * document, PNG renderings, the PNG stream and the deflated copy. Release drops all of these
 * together, so nothing derived outlives the bytes it came from.
 */
#include "foundation/pictures/TSVGImage.h"

#include "foundation/ScreenUnits.h"
#include "foundation/archives/ZlibBlocks.h"
#include "platform/DeviceContext.h"
#include "platform/PictureBudget.h"
#include "platform/SvgDocument.h"

namespace {

constexpr int32_t kFallbackSize = 200; // pixels at 96 DPI
constexpr int32_t kBaseDpi = 96;
const QString kParseFailedNotice = QStringLiteral("Error\ndisplaying\nSVG.");

} // namespace

// Defined here, where SvgDocument is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TSVGImage::TSVGImage() = default;
TSVGImage::~TSVGImage() = default;

void TSVGImage::Release()
{
    parsed_ = false;
    document_.reset();
    png_.reset();
    sizedPng_.reset();
    pngStream_.reset();
    compressed_.reset();
    renderCount_ = 0;
}

void TSVGImage::LoadFromBytes(std::string_view bytes)
{
    Release();
    bytes_.assign(bytes);
}

void TSVGImage::Assign(const TSVGImage &other)
{
    LoadFromBytes(other.bytes_);
}

void TSVGImage::Parse()
{
    if (parsed_)
        return;
    // Set before the attempt, so empty or unreadable bytes are not parsed again at every size
    // query or rendering.
    parsed_ = true;
    if (bytes_.empty())
        return;
    if (auto document = platform::SvgDocument::Parse(bytes_))
        document_ = std::make_unique<platform::SvgDocument>(std::move(*document));
}

int32_t TSVGImage::Width()
{
    Parse();
    // At 144 DPI the fallback is 200 * 144 / 96 = 300 pixels.
    return document_ ? document_->NaturalWidth() : kFallbackSize * ScreenDpi() / kBaseDpi;
}

int32_t TSVGImage::Height()
{
    Parse();
    return document_ ? document_->NaturalHeight() : kFallbackSize * ScreenDpi() / kBaseDpi;
}

TBitmap TSVGImage::Render(int32_t width, int32_t height)
{
    Parse();
    // A refused size gives an empty bitmap and is not counted as a rendering; Draw then paints
    // nothing.
    if (!platform::FitsPictureBudget(width, height))
        return {};
    ++renderCount_;
    QImage image(width, height, QImage::Format_RGB32);
    if (document_)
        document_->Render(image);
    else
        platform::DrawSvgNotice(image, kParseFailedNotice);
    return TBitmap::FromImage(image);
}

void TSVGImage::Draw(platform::DeviceContext &dc, const platform::PixelRect &rect)
{
    const TBitmap picture = Render(rect.Width(), rect.Height());
    if (picture.Empty())
        return;
    const QImage image = picture.ToImage();
    dc.BitBlt(rect.left, rect.top, image.width(), image.height(), image, 0, 0,
              platform::BlitMode::Copy);
}

const TPNGImage &TSVGImage::GetPNG()
{
    if (!png_)
        png_ = TPNGImage(Render(Width(), Height()));
    return *png_;
}

const TPNGImage &TSVGImage::GetPNGAtSize(int32_t width, int32_t height)
{
    if (width == Width() && height == Height())
        return GetPNG();
    // Only the last size is kept, so asking for another size replaces the picture behind a
    // reference returned earlier.
    if (!sizedPng_ || sizedPng_->Width() != width || sizedPng_->Height() != height)
        sizedPng_ = TPNGImage(Render(width, height));
    return *sizedPng_;
}

const AnsiString &TSVGImage::GetPNGStream()
{
    if (!pngStream_)
        pngStream_ = GetPNG().SaveToBytes();
    return *pngStream_;
}

const AnsiString &TSVGImage::GetCompressedStream()
{
    if (!compressed_)
        compressed_ = DeflateBlock(bytes_);
    return *compressed_;
}
