/*
 * Draws the printer and binding pictures from embedded XPM data. ComposeDuplexPicture picks a
 * base, paints an overlay for each set flag bit in ascending order, so later ones cover earlier
 * ones, and scales the finished image; BindingPicture just loads and scales.
 */
#include "output/DuplexPictures.h"

#include "embedded/DuplexBINDING1.h"
#include "embedded/DuplexBINDING2.h"
#include "embedded/DuplexDPLX1.h"
#include "embedded/DuplexDPLX2.h"
#include "embedded/DuplexDPLX3.h"
#include "embedded/DuplexDPLX4.h"
#include "embedded/DuplexDPLX5.h"
#include "embedded/DuplexDPLX6.h"
#include "embedded/DuplexDPLX7.h"
#include "embedded/DuplexDPLXMAIN1.h"
#include "embedded/DuplexDPLXMAIN2.h"
#include "foundation/UIFontScale.h"

#include <QPainter>

#include <array>
#include <string_view>

namespace {

constexpr int kOverlayCount = 7;
constexpr uint32_t kOutputTrayBits = 0x60; // bits 5 and 6
// Counted from zero, so 5 means the sixth overlay.
constexpr int kFirstCornerOverlay = 5;     // overlays 6 and 7 go to the top-left

using Picture = std::string_view (*)();
constexpr std::array<Picture, kOverlayCount> kOverlays = {
    embedded::DuplexDPLX1, embedded::DuplexDPLX2, embedded::DuplexDPLX3, embedded::DuplexDPLX4,
    embedded::DuplexDPLX5, embedded::DuplexDPLX6, embedded::DuplexDPLX7};

// Converting to ARGB32 provides the alpha channel that WithoutBackground writes and the painter
// blends with.
QImage Load(Picture picture)
{
    const std::string_view bytes = picture();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()), "XPM");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The overlay's bottom-right colour made transparent.
QImage WithoutBackground(QImage overlay)
{
    // Read before any pixel is cleared. The match is exact, so slightly different shades stay
    // opaque.
    const QRgb key = overlay.pixel(overlay.width() - 1, overlay.height() - 1);
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            if (overlay.pixel(x, y) == key)
                overlay.setPixel(x, y, qRgba(0, 0, 0, 0));
    return overlay;
}

QImage ScaledByUIFont(const QImage &image)
{
    return image.scaled(ScaleByUIFont(image.width()), ScaleByUIFont(image.height()),
                        Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage ComposeDuplexPicture(uint32_t flags)
{
    QImage base =
        Load(flags & kOutputTrayBits ? embedded::DuplexDPLXMAIN2 : embedded::DuplexDPLXMAIN1);
    {
        QPainter painter(&base);
        for (int i = 0; i < kOverlayCount; ++i) {
            // Flags 20 have bits 2 and 4 set, giving overlays 3 and 5 in the bottom-right corner;
            // flags 96 have bits 5 and 6, giving overlays 6 and 7 at the top left.
            if (!(flags >> i & 1))
                continue;
            const QImage overlay = WithoutBackground(Load(kOverlays[size_t(i)]));
            const QPoint at = i >= kFirstCornerOverlay ? QPoint(1, 1)
                                                       : QPoint(base.width() - overlay.width(),
                                                                base.height() - overlay.height());
            painter.drawImage(at, overlay);
        }
    }
    // The painter's block has closed by now, so drawing on the base is finished. Scaling comes
    // last because the overlay positions are in unscaled pixels.
    return ScaledByUIFont(base);
}

QImage BindingPicture(bool tablet)
{
    return ScaledByUIFont(Load(tablet ? embedded::DuplexBINDING2 : embedded::DuplexBINDING1));
}
