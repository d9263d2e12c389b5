/*
 * Cuts the pictures of the layout menu items out of one embedded strip and frames them. A
 * command's place in kTileCommands gives its tile, so the table's order must match the strip's.
 */
#include "app/shell/menus/PictureLayoutThumbnails.h"

#include "embedded/PictureLayout.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int kFrame = 1;
// The strip's tile order: the wrapping styles as the menus show their pictures, then the
// positions column by column.
constexpr std::array<TCommandId, 16> kTileCommands = {15081, 15082, 15086, 15087, 15083, 15084,
                                                      15085, 15097, 15098, 15099, 15100, 15101,
                                                      15102, 15103, 15104, 15105};

// Decoded once, at first use. If decoding fails the image is null and its height 0, which
// PictureLayoutThumbnail answers with a null image.
const QImage &Strip()
{
    static const QImage strip = [] {
        const std::string_view png = embedded::PictureLayout();
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar *>(png.data()), int(png.size()), "PNG");
        return image;
    }();
    return strip;
}

} // namespace

bool IsPictureLayoutItem(TCommandId id)
{
    return std::find(kTileCommands.begin(), kTileCommands.end(), id) != kTileCommands.end();
}

QImage PictureLayoutThumbnail(TCommandId id)
{
    const auto at = std::find(kTileCommands.begin(), kTileCommands.end(), id);
    const QImage &strip = Strip();
    // Tiles are square, with the strip's height as their side.
    const int tile = strip.height();
    // The first command, 15081, has tile 1. In a strip 20 pixels high it starts at x = 20, and the
    // last, 15105, needs a width of 17 * 20 = 340.
    const int index = int(at - kTileCommands.begin()) + 1; // tile 0 is unused
    if (at == kTileCommands.end() || tile == 0 || strip.width() < (index + 1) * tile)
        return {};
    return strip.copy(index * tile, 0, tile, tile);
}

QImage FramedPictureLayoutThumbnail(TCommandId id, bool checked)
{
    const QImage thumbnail = PictureLayoutThumbnail(id);
    if (thumbnail.isNull())
        return {};
    QImage framed(thumbnail.width() + 2 * kFrame, thumbnail.height() + 2 * kFrame,
                  QImage::Format_ARGB32);
    // The frame colour fills the whole image; the white area painted over it leaves a border one
    // pixel wide and backs transparent parts of the picture.
    framed.fill(checked ? QColor(255, 0, 0) : QColor(192, 192, 192));
    QPainter painter(&framed);
    painter.fillRect(kFrame, kFrame, thumbnail.width(), thumbnail.height(), Qt::white);
    painter.drawImage(kFrame, kFrame, thumbnail);
    return framed;
}
