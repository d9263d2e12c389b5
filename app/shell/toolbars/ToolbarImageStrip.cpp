/*
 * Keeps one program-wide strip image and cuts command pictures out of it. SetToolbarIconSize fills
 * it: it stores the new metrics, decodes the embedded PNG, lays the language pack's pictures over
 * it while the tiles still have their stored size, and then rescales the result. A lookup goes
 * from the command to a tile number through the image tables, and from there to a pixel offset by
 * the current icon size. Metrics and strip therefore have to change together, or the offsets fall
 * between tiles.
 */
#include "app/shell/toolbars/ToolbarImageStrip.h"

#include "app/shell/toolbars/ToolbarImageTables.h"
#include "embedded/ToolbarImages.h"
#include "forms/CommandPictures.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/languages/LanguagePack.h"

#include <QPainter>

#include <memory>

namespace {

// Null until SetToolbarIconSize has composed the strip, and again after ReleaseToolbarStrip;
// GetCommandImageBitmap then answers with a null image.
QImage &Strip()
{
    static QImage strip;
    return strip;
}

QImage ScaledTile(const QImage &stored, int32_t tile, int32_t side)
{
    // The tile is cut out before it is scaled, so that smooth filtering cannot mix in the edge
    // pixels of its neighbours.
    const QImage source = stored.copy(tile * kStoredTileSize, 0, kStoredTileSize, kStoredTileSize);
    return source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class StripPictures : public CommandPictures
{
public:
    QImage Picture(int32_t command) const override { return GetCommandImageBitmap(command); }
    int32_t IconSize() const override { return ToolbarMetrics().IconSize; }
};

// The pack's picture of a command, when it has one of the stored tile size.
std::optional<QImage> PackButtonImage(int32_t command, const PackMemberReader &read)
{
    // A PNG that is absent, unreadable or of another size does not end the search: the BMP is
    // tried next.
    for (const char *extension : {".png", ".bmp"}) {
        const std::optional<AnsiString> bytes =
            read("Buttons\\" + std::to_string(command) + extension);
        QImage picture;
        if (bytes &&
            picture.loadFromData(reinterpret_cast<const uchar *>(bytes->data()),
                                 static_cast<int>(bytes->size())) &&
            picture.size() == QSize(kStoredTileSize, kStoredTileSize))
            return picture;
    }
    return std::nullopt;
}

bool PackImagesApply()
{
    const TLanguagePackState &pack = LanguagePackState();
    return !pack.languageCode.empty() && !pack.translatorMode;
}

} // namespace

void LoadPackButtonImages(QImage &stored, const PackMemberReader &read)
{
    QPainter painter(&stored);
    // Source mode replaces the pixels together with their alpha. With blending, the old picture
    // would show through the transparent parts of the pack's picture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int32_t tile = 1; tile < ToolbarImageCount(); ++tile)
        if (const std::optional<QImage> picture = PackButtonImage(ToolbarImageCommand(tile), read))
            painter.drawImage(tile * kStoredTileSize, 0, *picture);
}

QImage LoadStoredToolbarStrip()
{
    const std::string_view png = embedded::ToolbarImages();
    QImage stored;
    stored.loadFromData(reinterpret_cast<const uchar *>(png.data()), static_cast<int>(png.size()),
                        "PNG");
    return stored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage RescaleToolbarStrip(const QImage &stored, int32_t iconSize, int32_t smallTileSize)
{
    if (iconSize == kStoredTileSize)
        return stored;
    const int32_t count = stored.width() / kStoredTileSize;
    // At icon size 20 and 96 DPI the tiles start 20 pixels apart, but the strip is 24 high, so
    // that the small tiles keep their full height.
    QImage strip(count * iconSize, std::max(kStoredTileSize, iconSize), stored.format());
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    // With blending, the overhang of a wider small tile would show through the transparent pixels
    // of the next one.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int32_t firstSmall = count - kSmallTileCount;
    for (int32_t i = 0; i < count; ++i)
        painter.drawImage(i * iconSize, 0,
                          ScaledTile(stored, i, i >= firstSmall ? smallTileSize : iconSize));
    return strip;
}

void SetToolbarIconSize(bool compact, TToolbarButtonSize size)
{
    const int32_t dpi = ScreenDpi();
    const TToolbarMetrics metrics = ComputeToolbarMetrics(dpi, compact, size);
    SetToolbarMetrics(metrics);
    QImage stored = LoadStoredToolbarStrip();
    if (PackImagesApply())
        LoadPackButtonImages(stored, ReadLanguagePackFile);
    Strip() = RescaleToolbarStrip(stored, metrics.IconSize, ScaleToDpi(kStoredTileSize, dpi));
    UpdateToolbarBackground();
    UpdateGuiColorScheme();
}

const QImage &ToolbarImageStrip()
{
    return Strip();
}

QImage GetCommandImageBitmap(TCommandId id)
{
    const int32_t index = GetCommandImageIndex(id);
    if (index <= 0 || Strip().isNull())
        return {};
    const int32_t side = ToolbarMetrics().IconSize;
    return Strip().copy(index * side, 0, side, side);
}

CommandPictures &ToolbarStripPictures()
{
    static StripPictures pictures;
    return pictures;
}

void ReleaseToolbarStrip()
{
    Strip() = QImage();
}
