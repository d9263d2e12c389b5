/*
 * Keeps a shape's picture as a file on disk plus decoded objects that can be rebuilt from it.
 * SetSourceFile installs the file, and ImageKind must be set before the first load because Load
 * picks the decoder by it. Drawing and rendering load on demand through SetUnloaded, which pairs
 * Load with Release so that the shared byte total gains and loses the same memorySize_. Rendered
 * copies for PNG export and drawing are dropped together with the decoded objects.
 */
#include "document/shapes/TDocGraphic.h"

#include "document/TDoc.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/TShape.h"
#include "document/shapes/WrapContour.h"
#include "foundation/FolderTrees.h"
#include "foundation/ScreenUnits.h"
#include "foundation/TempFiles.h"
#include "foundation/pictures/BitmapRoutines.h"
#include "foundation/pictures/MetafileWriter.h"
#include "foundation/pictures/TSVGImage.h"
#include "platform/DeviceContext.h"
#include "platform/JpegDecoder.h"

#include <QFile>

namespace {

constexpr int32_t kTempFileKindTmp = 0;

QString ToQ(const WideString &path)
{
    return QString::fromStdU16String(path);
}

bool WriteNewFile(const WideString &path, std::string_view bytes)
{
    // NewOnly makes the open fail when the file already exists, so nothing is overwritten.
    QFile out(ToQ(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short write or a failed flush counts as failure, and the partial file is removed below.
    const bool written =
        out.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && out.flush();
    out.close();
    if (!written)
        out.remove();
    return written;
}

AnsiString ReadWholeFile(const WideString &path, bool &ok)
{
    QFile in(ToQ(path));
    ok = in.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    const QByteArray bytes = in.readAll();
    return AnsiString(bytes.constData(), size_t(bytes.size()));
}

} // namespace

TDocGraphic::TDocGraphic(TShape &owner) : owner_(owner) {}

// CloseFile asks owner_ for its document, so the shape must still be able to answer while its
// picture is destroyed.
TDocGraphic::~TDocGraphic()
{
    Release();
    CloseFile();
}

void TDocGraphic::CloseFile()
{
    // The handle goes first, because Windows can refuse to delete a file that is still open.
    file_.reset();
    if (!ownsFile_ || imageFile_.empty())
        return;
    const TDoc *doc = owner_.Owner();
    // The picture of an encrypted document is wiped before deletion so that its content does not
    // linger on disk.
    if (doc && doc->Format() == dfEncrypted)
        WipeAndDeleteFile(imageFile_);
    else
        QFile::remove(ToQ(imageFile_));
    ownsFile_ = false;
}

bool TDocGraphic::SetSourceFile(const WideString &existing, std::string_view bytes, bool keepPath)
{
    // The old picture is released and its file closed before the path is cleared, since CloseFile
    // needs the path to delete an owned file. A failure further down therefore leaves no picture
    // file, not the previous one.
    SetUnloaded(true);
    CloseFile();
    imageFile_.clear();
    WideString path = existing;
    // A kept path is deleted with the picture only when it is the program's own file.
    bool owns = keepPath && path.starts_with(GetTempFolder());
    if (!keepPath) {
        path = MakeTempFileNameOfKind(kTempFileKindTmp);
        bool read = true;
        const AnsiString copied = existing.empty() ? AnsiString() : ReadWholeFile(existing, read);
        if (!read || !WriteNewFile(path, existing.empty() ? bytes : std::string_view(copied)))
            return false;
        owns = true;
    }
    auto file = std::make_unique<QFile>(ToQ(path));
    if (!file->open(QIODevice::ReadOnly)) {
        // Only the temporary copy made above is removed; a kept file stays on disk even when it
        // cannot be opened.
        if (!keepPath)
            QFile::remove(ToQ(path));
        return false;
    }
    imageFile_ = path;
    ownsFile_ = owns;
    file_ = std::move(file);
    return true;
}

AnsiString TDocGraphic::ReadSourceBytes() const
{
    if (!file_)
        return {};
    // The file stays open between reads, so the position may be at its end from the last one.
    file_->seek(0);
    const QByteArray bytes = file_->readAll();
    return AnsiString(bytes.constData(), size_t(bytes.size()));
}

void TDocGraphic::SetUnloaded(bool unloaded)
{
    // Without this test a repeated call would count the same bytes twice in the shared total.
    if (unloaded == unloaded_)
        return;
    if (unloaded) {
        Release();
        return;
    }
    Load();
}

void TDocGraphic::Release()
{
    bitmap_.reset();
    svg_.reset();
    metafile_.clear();
    pngData_.clear();
    drawn_ = QImage();
    // The destructor also comes here for a picture that is not loaded, whose bytes are not in the
    // total. memorySize_ keeps its value, so MemorySize still reports the last load.
    if (!unloaded_)
        AddDecodedPictureBytes(-memorySize_);
    unloaded_ = true;
}

void TDocGraphic::Load()
{
    const AnsiString bytes = ReadSourceBytes();
    switch (ImageKind) {
    case gkPng: {
        TPNGImage png;
        if (png.LoadFromBytes(bytes))
            bitmap_ = std::move(png);
        break;
    }
    case gkJpeg:
        if (std::optional<QImage> image = platform::DecodeJpeg(bytes))
            bitmap_ = TPNGImage(TBitmap::FromImage(*image));
        break;
    case gkSvg:
        svg_ = std::make_unique<TSVGImage>();
        svg_->LoadFromBytes(bytes);
        break;
    case gkMetafile:
        metafile_ = bytes;
        break;
    default:
        break;
    }
    // Set even when decoding failed, so a bad file is not decoded again on every draw; it is
    // retried only after an unload.
    unloaded_ = false;
    UpdateMemorySize();
    AddDecodedPictureBytes(memorySize_);
}

void TDocGraphic::UpdateMemorySize()
{
    const TPoint size = DecodedSize();
    // Pictures other than metafiles count three bytes a pixel: 1000 by 500 gives 1,500,000. The
    // product is formed in 64 bits, so 30000 by 30000 gives 2,700,000,000 and is then capped at
    // INT32_MAX.
    const int64_t bytes =
        ImageKind == gkMetafile ? int64_t(metafile_.size()) : int64_t(size.x) * 3 * size.y;
    memorySize_ = int32_t(std::min<int64_t>(bytes, INT32_MAX));
}

TPoint TDocGraphic::DecodedSize() const
{
    if (bitmap_)
        return {bitmap_->Width(), bitmap_->Height()};
    if (svg_)
        return {svg_->Width(), svg_->Height()};
    return {};
}

// For a raster picture the pointer leads into bitmap_, so it is valid only until the picture is
// unloaded or given another file.
const TBitmap *TDocGraphic::GetGraphicForExport()
{
    SetUnloaded(false);
    if (bitmap_)
        return &*bitmap_;
    if (svg_)
        return &svg_->GetPNG();
    return nullptr;
}

TBitmap TDocGraphic::RenderMetafile(int32_t width, int32_t height)
{
    SetUnloaded(false);
    std::optional<TBitmap> bitmap = RenderMetafileToBitmap(metafile_, width, height, ScreenDpi());
    return bitmap ? std::move(*bitmap) : TBitmap();
}

TBitmap TDocGraphic::RenderToBitmap()
{
    if (ImageKind == gkMetafile) {
        const TPoint size = owner_.GetPixelSize();
        return RenderMetafile(size.x, size.y);
    }
    const TBitmap *graphic = GetGraphicForExport();
    return graphic ? *graphic : TBitmap();
}

std::vector<WrapPoint> TDocGraphic::TraceWrapContour()
{
    // The bitmap is a copy of its own, so the picture can be unloaded below while the traced
    // polygon stays valid.
    const TBitmap bitmap = RenderToBitmap();
    std::vector<WrapPoint> polygon =
        bitmap.Empty() ? DefaultWrapSquare() : ::TraceWrapContour(bitmap.ToImage());
    if (IsPictureMemoryOverLimit())
        SetUnloaded(true);
    return polygon;
}

// The result is kept until Release, which also empties the string the caller's reference points
// to. A failed rendering leaves it empty, so the next call tries again.
const AnsiString &TDocGraphic::EnsurePngData()
{
    if (pngData_.empty()) {
        const TBitmap bitmap = RenderToBitmap();
        if (!bitmap.Empty())
            pngData_ = TPNGImage(bitmap).SaveToBytes();
    }
    return pngData_;
}

QImage TDocGraphic::Scaled(const QImage &source, const TPoint &size, bool faded,
                           const PictureEffects &effects)
{
    // Effects are applied after scaling, on the pixels that will be shown, and fading comes last,
    // over the adjusted colours.
    QImage image = ApplyPictureEffects(
        source.size() == QSize(size.x, size.y)
            ? source
            : source.scaled(size.x, size.y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        effects);
    if (!faded)
        return image;
    TBitmap pale = TBitmap::FromImage(image);
    LightenBitmap(pale, LighteningFactor());
    return pale.ToImage();
}

void TDocGraphic::Draw(platform::DeviceContext &dc, const platform::PixelRect &rect, bool faded)
{
    SetUnloaded(false);
    const TPoint size{rect.Width(), rect.Height()};
    if (size.x <= 0 || size.y <= 0)
        return;
    const PictureEffects effects = PictureEffectsOf(owner_.Props);
    // A null image has width 0 and size is positive here, so an emptied drawn_ does not pass for a
    // cached one.
    const bool cached = drawn_.width() == size.x && drawn_.height() == size.y &&
                        drawnFaded_ == faded && drawnEffects_ == effects;
    if (!cached) {
        // Each rebuild starts from the decoded source, not from drawn_, so repeated resizing does
        // not add up losses.
        if (svg_)
            drawn_ = Scaled(svg_->GetPNGAtSize(size.x, size.y).ToImage(), size, faded, effects);
        else if (bitmap_)
            drawn_ = Scaled(bitmap_->ToImage(), size, faded, effects);
        else if (!metafile_.empty())
            drawn_ = Scaled(
                RenderMetafileToImage(metafile_, size.x, size.y, ScreenDpi()).value_or(QImage()),
                size, faded, effects);
        else
            drawn_ = QImage();
        drawnFaded_ = faded;
        drawnEffects_ = effects;
    }
    if (!drawn_.isNull())
        dc.BitBlt(rect.left, rect.top, size.x, size.y, drawn_, 0, 0, platform::BlitMode::Copy);
    // Counts a draw even when nothing decoded, but not one that left early for an empty rectangle.
    ++drawCount_;
}
