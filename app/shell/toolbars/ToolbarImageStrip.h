#pragma once
// The toolbar image strip at the current icon size: the stored strip of 24 x 24 tiles,
// with a language pack's button pictures copied over their tiles, rescaled smoothly when
// the icon size is another. Bars ask it for the picture of a command.
#include "app/shell/toolbars/ToolbarMetrics.h"
#include "embedded/CommandIds.h"

#include "platform/StringTypes.h"

#include <QImage>

#include <functional>
#include <optional>

class CommandPictures;

// The last tiles are small pictures of other controls; they are scaled into squares of
// the scaled tile size, not the icon size.
constexpr int32_t kSmallTileCount = 36;

// The stored strip, as composed at build time.
QImage LoadStoredToolbarStrip();
// Each tile of a 24-pixel strip scaled into iconSize squares (the small tiles into
// smallTileSize squares, overdrawn by the next tile where wider); the strip unchanged at 24.
QImage RescaleToolbarStrip(const QImage &stored, int32_t iconSize, int32_t smallTileSize);

// Reads a member of the language pack; nullopt when it has none.
using PackMemberReader = std::function<std::optional<AnsiString>(const AnsiString &member)>;
// Copies the pack's button pictures ("Buttons\<command id>.png" or ".bmp", 24 x 24 only)
// over the tiles of their commands in the stored strip; a picture that does not load or
// has another size is passed over.
void LoadPackButtonImages(QImage &stored, const PackMemberReader &read);

// Recomputes the metrics for the spacing and button size at the screen's resolution,
// reloads and rescales the strip, then derives the toolbar background and the interface
// colours. Bars are rebuilt by their owners afterwards.
void SetToolbarIconSize(bool compact, TToolbarButtonSize size);
const QImage &ToolbarImageStrip();

// A new icon-size square with the command's tile; a null image when it has none.
QImage GetCommandImageBitmap(TCommandId id);

// The command pictures of the strip, as the lower layers' lists show them once installed.
CommandPictures &ToolbarStripPictures();
// Drops the strip; it is composed again when asked for.
void ReleaseToolbarStrip();
