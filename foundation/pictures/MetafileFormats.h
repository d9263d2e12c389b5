#pragma once
// The two record players behind PlayMetafile and the checks of their headers and record
// framing, which ReadMetafileHeader and the players share.
#include "foundation/pictures/MetafileCanvas.h"
#include "foundation/pictures/MetafilePlayer.h"

#include <optional>
#include <string_view>

namespace metafile {

// The header of an EMF whose records all lie inside the bytes, with the size of its object
// table; nullopt when it is not a picture.
struct EmfLayout
{
    MetafileHeader header;
    size_t objectSlots = 0;
};
std::optional<EmfLayout> ReadEmfLayout(std::string_view bytes);

// Where a WMF's records start, its object table size and its window (the placeable box,
// else its first SetWindowOrg and SetWindowExt) for a WMF whose records all fit.
struct WmfLayout
{
    MetafileHeader header;
    size_t recordsAt = 0;
    size_t objectSlots = 0;
    QRectF window;
};
std::optional<WmfLayout> ReadWmfLayout(std::string_view bytes);

// Plays every record onto the canvas; false when a record is malformed.
bool PlayEmfRecords(std::string_view bytes, MetafileCanvas &canvas);
bool PlayWmfRecords(std::string_view bytes, size_t recordsAt, MetafileCanvas &canvas);

// The block of a bitmap a record names, inside the image (possibly empty); fromBottom
// counts y from the bottom row, as for bottom-up DIBs. Any 32-bit values are safe.
QRect SourceBlock(const QImage &image, int64_t x, int64_t y, int64_t width, int64_t height,
                  bool fromBottom);

// A DIB kept as its header and colour table in one place and its pixels in another, as
// an image; nullopt when it cannot be read. topDown tells how its rows are stored.
std::optional<QImage> DibImage(std::string_view info, std::string_view bits, bool &topDown);

} // namespace metafile
