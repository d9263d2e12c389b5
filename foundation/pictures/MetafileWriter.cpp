/*
 * Wraps one bitmap in an EMF or WMF, and in the other direction plays a metafile into an image.
 * The two writers work out their record sizes first, because the headers state the total length
 * ahead of the data, and then append the fields strictly in file order. The rendering functions
 * build on RenderMetafileToImage: one result is stored with a palette, another is coded as JPEG,
 * and an EMF becomes a WMF by passing the palette bitmap to the WMF writer. A failure at any step
 * comes back as nullopt.
 */
#include "foundation/pictures/MetafileWriter.h"

#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "platform/DeviceContext.h"
#include "platform/JpegEncoder.h"
#include "platform/LengthUnits.h"
#include "platform/LittleEndian.h"
#include "platform/LittleEndianView.h"
#include "platform/PictureBudget.h"

#include <QImage>

#include <cmath>

namespace {

constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr int32_t kWriterDpi = 96;
// A reference screen at exactly 96 pixels per inch: 1920 x 1440 pixels, 508 x 381 mm.
constexpr int32_t kDeviceWidth = 1920, kDeviceHeight = 1440;
constexpr int32_t kDeviceWidthMm = 508, kDeviceHeightMm = 381;
// WMF coordinates are signed 16-bit numbers, which sets this limit.
constexpr int32_t kMaxWmfSide = 0x7FFF;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

// The bitmap as a DIB (header, colour table, bottom-up rows), transparency as white.
AnsiString Dib(const TBitmap &bitmap)
{
    const TBitmap flat = bitmap.transparent ? TBitmap::FromImage(bitmap.ToImage()) : bitmap;
    // Metafile records hold a DIB without the file header that a BMP file puts in front of it.
    return WriteBmp(flat).substr(kBmpFileHeaderSize);
}

uint32_t DibInfoSize(const TBitmap &bitmap)
{
    // A palette counts with its full 2^bits entries of four bytes: 64 bytes at 4 bits per pixel,
    // 1024 at 8.
    const size_t entries = bitmap.HasPalette() ? size_t(1) << bitmap.BitsPerPixel() : 0;
    return uint32_t(kBmpInfoHeaderSize + 4 * entries);
}

int32_t HundredthsMm(int32_t pixels)
{
    // 96 pixels give 2540, and 1 pixel gives 26.46, rounded to 26.
    return int32_t(std::lround(double(pixels) * kHundredthsMmPerInch / kWriterDpi));
}

} // namespace

AnsiString BitmapToMetafileHandle(const TBitmap &bitmap)
{
    // The sizes must equal the bytes appended below, since a reader steps from record to record by
    // them. A DIB of 1000 bytes makes a total of 88 + 80 + 1000 + 20 = 1188.
    constexpr uint32_t kHeaderSize = 88, kStretchSize = 80, kEofSize = 20;
    constexpr uint32_t kHeader = 1, kStretchDiBits = 81, kEof = 14;
    const int32_t w = bitmap.Width(), h = bitmap.Height();
    const AnsiString dib = Dib(bitmap);
    const uint32_t infoSize = DibInfoSize(bitmap);
    const uint32_t total = kHeaderSize + kStretchSize + uint32_t(dib.size()) + kEofSize;
    AnsiString out;
    out.reserve(total);
    platform::AppendLittleEndian32(out, kHeader);
    platform::AppendLittleEndian32(out, kHeaderSize);
    // The bounds are inclusive pixels and end at w - 1, while the frame, in 0.01 mm, spans the
    // whole width: for 96 pixels they hold 95 and 2540.
    for (int32_t v : {0, 0, w - 1, h - 1, 0, 0, HundredthsMm(w), HundredthsMm(h)})
        platform::AppendLittleEndian32(out, uint32_t(v));
    platform::AppendLittleEndian32(out, 0x464D4520); // " EMF"
    platform::AppendLittleEndian32(out, 0x10000);    // version
    platform::AppendLittleEndian32(out, total);
    platform::AppendLittleEndian32(out, 3); // records
    platform::AppendLittleEndian16(out, 1); // object slots (slot 0 only)
    platform::AppendLittleEndian16(out, 0);
    for (uint32_t v : {0u, 0u, 0u}) // description and palette: none
        platform::AppendLittleEndian32(out, v);
    for (int32_t v : {kDeviceWidth, kDeviceHeight, kDeviceWidthMm, kDeviceHeightMm})
        platform::AppendLittleEndian32(out, uint32_t(v));

    platform::AppendLittleEndian32(out, kStretchDiBits);
    // EMF records must be a multiple of four bytes long. DIB rows are padded to four bytes, so no
    // filler is needed here.
    platform::AppendLittleEndian32(out, kStretchSize + uint32_t(dib.size()));
    // The bounds, the target corner, the source corner and the source size; the target size comes
    // last in the fixed part, after the raster operation.
    for (int32_t v : {0, 0, w - 1, h - 1, 0, 0, 0, 0, w, h})
        platform::AppendLittleEndian32(out, uint32_t(v));
    // Offsets in a record count from its own start, so the DIB header begins right after the 80
    // fixed bytes.
    platform::AppendLittleEndian32(out, kStretchSize);
    platform::AppendLittleEndian32(out, infoSize);
    platform::AppendLittleEndian32(out, kStretchSize + infoSize);
    platform::AppendLittleEndian32(out, uint32_t(dib.size()) - infoSize);
    platform::AppendLittleEndian32(out, 0); // RGB colours
    platform::AppendLittleEndian32(out, kSrcCopy);
    // The target size equals the source size, so the bitmap is drawn unscaled and the frame alone
    // decides how large it appears.
    platform::AppendLittleEndian32(out, uint32_t(w));
    platform::AppendLittleEndian32(out, uint32_t(h));
    out += dib;

    platform::AppendLittleEndian32(out, kEof);
    platform::AppendLittleEndian32(out, kEofSize);
    // No palette entries, the offset where they would begin, and the record's size again, which
    // EMF repeats in its last four bytes.
    platform::AppendLittleEndian32(out, 0);
    platform::AppendLittleEndian32(out, 16);
    platform::AppendLittleEndian32(out, kEofSize);
    return out;
}

std::optional<AnsiString> BitmapToWindowsMetafile(const TBitmap &bitmap, bool placeable)
{
    constexpr uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kStretchDib = 0x0F43;
    const int32_t w = bitmap.Width(), h = bitmap.Height();
    if (w > kMaxWmfSide || h > kMaxWmfSide)
        return std::nullopt;
    const AnsiString dib = Dib(bitmap);
    constexpr uint32_t kHeaderWords = 9, kWindowWords = 5, kEofWords = 3;
    constexpr uint32_t kStretchParamWords = 14;
    // WMF sizes count 16-bit words. The 14 are size (2), function (1), raster operation (2),
    // colour usage (1) and eight coordinates; a DIB of 1000 bytes makes 514.
    const uint32_t stretchWords = kStretchParamWords + uint32_t(dib.size() / 2);
    AnsiString out;
    if (placeable) {
        platform::AppendLittleEndian32(out, kPlaceableKey);
        // An unused handle, the box as left, top, right, bottom, and the units per inch.
        for (int32_t v : {0, 0, 0, w, h, kWriterDpi})
            platform::AppendLittleEndian16(out, uint32_t(v));
        platform::AppendLittleEndian32(out, 0);
        // The checksum is the XOR of the ten words before it, so it has to be taken while out
        // holds just those 20 bytes.
        uint16_t checksum = 0;
        for (size_t i = 0; i < out.size(); i += 2)
            checksum ^= uint16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
        platform::AppendLittleEndian16(out, checksum);
    }
    platform::AppendLittleEndian16(out, 1); // in memory
    platform::AppendLittleEndian16(out, kHeaderWords);
    platform::AppendLittleEndian16(out, 0x0300);
    // The length in words leaves out the placeable header: with a 514-word bitmap record it is 9 +
    // 10 + 514 + 3 = 536.
    platform::AppendLittleEndian32(out, kHeaderWords + 2 * kWindowWords + stretchWords + kEofWords);
    platform::AppendLittleEndian16(out, 0); // objects
    // The header also states the largest record, which is the bitmap's: it has at least 14 words
    // against 5 and 3 for the others.
    platform::AppendLittleEndian32(out, stretchWords);
    platform::AppendLittleEndian16(out, 0);
    // WMF stores a call's parameters last to first, so y precedes x and height precedes width,
    // here and in the bitmap record.
    for (auto [function, a, b] :
         {std::tuple{kSetWindowOrg, 0, 0}, std::tuple{kSetWindowExt, h, w}}) {
        platform::AppendLittleEndian32(out, kWindowWords);
        platform::AppendLittleEndian16(out, function);
        platform::AppendLittleEndian16(out, uint32_t(a));
        platform::AppendLittleEndian16(out, uint32_t(b));
    }
    platform::AppendLittleEndian32(out, stretchWords);
    platform::AppendLittleEndian16(out, kStretchDib);
    platform::AppendLittleEndian32(out, kSrcCopy);
    platform::AppendLittleEndian16(out, 0); // RGB colours
    for (int32_t v : {h, w, 0, 0, h, w, 0, 0})
        platform::AppendLittleEndian16(out, uint32_t(v));
    out += dib;
    // The closing record has function 0 and no parameters, just its own size of three words.
    platform::AppendLittleEndian32(out, kEofWords);
    platform::AppendLittleEndian16(out, 0);
    return out;
}

std::optional<QImage> RenderMetafileToImage(std::string_view metafile, int32_t width,
                                            int32_t height, int32_t dpi)
{
    const auto header = ReadMetafileHeader(metafile);
    if (!header)
        return std::nullopt;
    // A width of 0 replaces the height as well, whatever the caller passed for it.
    if (width == 0) {
        const TPoint natural = MetafileNaturalSize(*header, dpi);
        width = natural.x;
        height = natural.y;
    }
    // Checked before the image is allocated, as the natural size comes from the metafile's own
    // header.
    if (!platform::FitsPictureBudget(width, height))
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The image is dropped on failure: no probe pass is needed.
        platform::DeviceContext dc(image);
        if (!PlayMetafileInOnePass(metafile, dc, {0, 0, width, height}))
            return std::nullopt;
    }
    return image;
}

std::optional<TBitmap> RenderMetafileToBitmap(std::string_view metafile, int32_t width,
                                              int32_t height, int32_t dpi)
{
    const std::optional<QImage> image = RenderMetafileToImage(metafile, width, height, dpi);
    if (!image)
        return std::nullopt;
    TBitmap bitmap = TBitmap::FromImage(*image);
    // With more than 256 colours this changes nothing and the bitmap stays as FromImage made it.
    ConvertToPaletteBitmap(bitmap);
    return bitmap;
}

std::optional<AnsiString> MetafileToJpeg(std::string_view metafile, int32_t width, int32_t height)
{
    const std::optional<QImage> image = RenderMetafileToImage(metafile, width, height, kWriterDpi);
    if (!image)
        return std::nullopt;
    AnsiString jpeg = platform::EncodeJpeg(*image);
    // The encoder's empty result is its sign of failure and becomes nullopt.
    return jpeg.empty() ? std::nullopt : std::optional<AnsiString>(std::move(jpeg));
}

std::optional<AnsiString> EnhancedToWindowsMetafile(std::string_view emf, int32_t width,
                                                    int32_t height, bool placeable)
{
    // The drawing becomes pixels here, so the WMF holds no lines or text of its own. It also fails
    // when a side is too long for a WMF.
    const auto bitmap = RenderMetafileToBitmap(emf, width, height, kWriterDpi);
    if (!bitmap)
        return std::nullopt;
    return BitmapToWindowsMetafile(*bitmap, placeable);
}

std::optional<AnsiString> WindowsMetafileInForm(std::string_view wmf, bool placeable)
{
    // This checks the signature, not the records. It also ensures that a placeable file reaches
    // past its 22-byte header, so the substr below stays in range.
    if (MetafileKindOf(wmf) != MetafileKind::Windows)
        return std::nullopt;
    const bool isPlaceable = platform::LittleEndianView(wmf).U32(0) == kPlaceableKey;
    if (placeable)
        return isPlaceable ? std::optional<AnsiString>(wmf) : std::nullopt;
    return AnsiString(isPlaceable ? wmf.substr(kPlaceableHeaderSize) : wmf);
}
