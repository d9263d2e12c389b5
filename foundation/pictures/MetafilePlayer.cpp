/*
 * Recognises a metafile by its first bytes, has its layout read and checked, and plays its records
 * onto a device context through a MetafileCanvas. The layout comes first because the canvas is
 * built with the object table size it reports. An EMF gets a fixed transform from its frame to the
 * target, while a WMF gets a starting window and viewport that its own records may then change.
 * The file also holds two helpers for bitmaps inside records, one clipping a source block and one
 * joining a split DIB.
 */
#include "foundation/pictures/MetafilePlayer.h"

#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/MetafileFormats.h"
#include "platform/LengthUnits.h"
#include "platform/LittleEndianView.h"
#include "platform/MulDiv.h"

#include <QImage>

#include <algorithm>

namespace {

using namespace metafile;

constexpr uint32_t kEmfHeaderType = 1;
constexpr uint32_t kWmfPlaceableKey = 0x9AC6CDD7;
// The reference device assumed when an EMF names none: a screen at 96 pixels per inch.
constexpr double kDefaultPixelsPerMm = kStandardPixelsPerInch / kMmPerInch;

// Scales about the origin, then shifts so that the left top corners meet. From x 10, width 100 to
// x 50, width 200 the scale is 2 and the shift 50 - 20 = 30, so 10 lands on 50 and 110 on 250. A
// side of zero keeps scale 1 instead of dividing by zero.
QTransform RectToRect(const QRectF &from, const QRectF &to)
{
    const double sx = from.width() != 0 ? to.width() / from.width() : 1;
    const double sy = from.height() != 0 ? to.height() / from.height() : 1;
    return QTransform(sx, 0, 0, sy, to.left() - from.left() * sx, to.top() - from.top() * sy);
}

QRectF ToQRectF(const TRect &r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Each axis falls back by itself when its pixels or millimetres are not positive. 1920 pixels over
// 508 mm give about 3.78, the same as the default.
QPointF PixelsPerMm(const MetafileHeader &h)
{
    const auto ratio = [](int32_t pixels, int32_t mm) {
        return pixels > 0 && mm > 0 ? double(pixels) / mm : kDefaultPixelsPerMm;
    };
    return {ratio(h.devicePixels.x, h.deviceMillimetres.x),
            ratio(h.devicePixels.y, h.deviceMillimetres.y)};
}

bool PlayEnhanced(std::string_view bytes, platform::DeviceContext &dc, const TRect &target)
{
    const auto layout = ReadEmfLayout(bytes);
    if (!layout)
        return false;
    // The frame, in 0.01 mm, in the reference device's pixels, mapped onto the target.
    const QPointF perMm = PixelsPerMm(layout->header);
    const QRectF frame = ToQRectF(layout->header.frame);
    // Dividing by 100 turns 0.01 mm into mm: at 96 pixels per inch a frame 2540 wide is 25.4 mm,
    // so 96 pixels.
    const QRectF framePixels(frame.left() * perMm.x() / 100, frame.top() * perMm.y() / 100,
                             frame.width() * perMm.x() / 100, frame.height() * perMm.y() / 100);
    MetafileCanvas canvas(dc, RectToRect(framePixels, ToQRectF(target)), perMm,
                          layout->objectSlots);
    // Failed() has to be asked after the records have run, which the order of the && ensures.
    return PlayEmfRecords(bytes, canvas) && !canvas.Failed();
}

bool PlayWindows(std::string_view bytes, platform::DeviceContext &dc, const TRect &target)
{
    const auto layout = ReadWmfLayout(bytes);
    if (!layout)
        return false;
    MetafileCanvas canvas(dc, QTransform(), QPointF(kDefaultPixelsPerMm, kDefaultPixelsPerMm),
                          layout->objectSlots);
    // The window, wherever the records move it, always maps onto the target.
    CanvasState &s = canvas.State();
    s.mapMode = MapMode::Anisotropic;
    // To Qt a rectangle is null when both sides are zero, and then the target's own size stands
    // in, giving a scale of 1. A window with a negative side is empty but not null and is kept, so
    // its axis stays flipped.
    const QRectF window = layout->window.isEmpty() && layout->window.isNull()
                              ? QRectF(0, 0, target.Width(), target.Height())
                              : layout->window;
    s.windowOrg = window.topLeft();
    canvas.SetWindowExt(QPointF(window.width(), window.height()));
    s.viewportOrg = QPointF(target.left, target.top);
    canvas.SetViewportExt(QPointF(target.Width(), target.Height()));
    return PlayWmfRecords(bytes, layout->recordsAt, canvas) && !canvas.Failed();
}

bool Play(std::string_view bytes, platform::DeviceContext &dc, const TRect &target)
{
    const auto kind = MetafileKindOf(bytes);
    if (!kind)
        return false;
    return *kind == MetafileKind::Enhanced ? PlayEnhanced(bytes, dc, target)
                                           : PlayWindows(bytes, dc, target);
}

} // namespace

namespace metafile {

QRect SourceBlock(const QImage &image, int64_t x, int64_t y, int64_t width, int64_t height,
                  bool fromBottom)
{
    // Counted from the bottom, a block at y 10 and 20 high in an image of 100 rows starts at row
    // 100 - 10 - 20 = 70 from the top.
    if (fromBottom)
        y = image.height() - y - height;
    const int64_t left = std::clamp<int64_t>(x, 0, image.width());
    const int64_t top = std::clamp<int64_t>(y, 0, image.height());
    // The far edges are clamped from the near ones, so a negative width gives an empty block, not
    // a reversed one. With x -5 and width 20 the block runs from 0 to 15. Sums of 32-bit values
    // cannot overflow in 64 bits.
    const int64_t right = std::clamp<int64_t>(x + width, left, image.width());
    const int64_t bottom = std::clamp<int64_t>(y + height, top, image.height());
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

std::optional<QImage> DibImage(std::string_view info, std::string_view bits, bool &topDown)
{
    const platform::LittleEndianView view(info);
    constexpr uint32_t kCoreHeaderSize = 12;
    // A negative height at offset 8 marks rows stored from the top. The 12-byte core header has
    // unsigned 16-bit sizes and no such field, so it is ruled out first. The result is set even
    // when nullopt is returned.
    topDown = view.U32(0) != kCoreHeaderSize && view.S32(8) < 0;
    std::string dib(info);
    // ReadDib takes one run of bytes, so the pixels are copied in right behind the header and
    // colour table.
    dib.append(bits);
    const auto bitmap = ReadDib(dib);
    if (!bitmap)
        return std::nullopt;
    return bitmap->ToImage();
}

} // namespace metafile

std::optional<MetafileKind> MetafileKindOf(std::string_view bytes)
{
    const platform::LittleEndianView view(bytes);
    constexpr uint32_t kEmfSignature = 0x464D4520;
    // A bare WMF starts with a 16-bit type and a header size of 9 words, so its first 32 bits read
    // 0x00090001 or 0x00090002 and cannot pass for the EMF type 1.
    if (view.U32(0) == kEmfHeaderType && view.U32(40) == kEmfSignature && view.ok())
        return MetafileKind::Enhanced;
    // The placeable header is 22 bytes long and the ordinary WMF header follows it.
    const size_t headerAt = view.U32(0) == kWmfPlaceableKey ? 22 : 0;
    const uint16_t type = view.U16(headerAt), words = view.U16(headerAt + 2);
    const uint16_t version = view.U16(headerAt + 4);
    constexpr uint16_t kMetaHeaderWords = 9;
    if (view.ok() && (type == 1 || type == 2) && words == kMetaHeaderWords &&
        (version == 0x0100 || version == 0x0300))
        return MetafileKind::Windows;
    return std::nullopt;
}

std::optional<MetafileHeader> ReadMetafileHeader(std::string_view bytes)
{
    const auto kind = MetafileKindOf(bytes);
    if (!kind)
        return std::nullopt;
    if (*kind == MetafileKind::Enhanced) {
        const auto layout = ReadEmfLayout(bytes);
        return layout ? std::optional(layout->header) : std::nullopt;
    }
    const auto layout = ReadWmfLayout(bytes);
    return layout ? std::optional(layout->header) : std::nullopt;
}

TPoint MetafileNaturalSize(const MetafileHeader &header, int32_t dpi)
{
    const auto side = [dpi](int32_t from, int32_t to) {
        // Subtracting in 64 bits and clamping keeps extreme frames from overflowing. A frame from
        // 0 to 2540 at 96 dpi gives 96 pixels; an empty or reversed one gives 1.
        const int32_t extent = platform::ClampToInt32(int64_t(to) - from);
        return std::max(1, platform::MulDiv(extent, dpi, kHundredthsMmPerInch));
    };
    return {side(header.frame.left, header.frame.right),
            side(header.frame.top, header.frame.bottom)};
}

bool PlayMetafile(std::string_view bytes, platform::DeviceContext &dc, const TRect &target)
{
    // A first run onto one pixel finds a bad record before anything is drawn.
    QImage probe(1, 1, QImage::Format_RGB32);
    {
        platform::DeviceContext probeDc(probe);
        if (!Play(bytes, probeDc, {0, 0, 1, 1}))
            return false;
    }
    return Play(bytes, dc, target);
}

bool PlayMetafileInOnePass(std::string_view bytes, platform::DeviceContext &dc, const TRect &target)
{
    return Play(bytes, dc, target);
}
