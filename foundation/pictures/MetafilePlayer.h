#pragma once
// Our player for the metafiles documents carry: enhanced metafiles (EMF) and Windows
// metafiles (WMF, with or without the placeable header), drawn through a DeviceContext.
// It lives above platform/ because bitmaps inside metafiles are DIBs read by BmpFormat.
// Metafiles are outside bytes: every record length, count and object index is checked,
// and a metafile with a bad one is not a picture; records we do not draw (EMF+ comments
// among them) are skipped.
#include "platform/DeviceContext.h"
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class MetafileKind : uint8_t
{
    Enhanced, // EMF
    Windows,  // WMF, placeable or not
};

// What a metafile's header tells of its size.
struct MetafileHeader
{
    MetafileKind kind = MetafileKind::Enhanced;
    // The picture's frame in 0.01 mm (EMF; for a placeable WMF its box at its units per
    // inch; for another WMF its window at 96 units per inch, empty when it sets none).
    TRect frame;
    // The reference device of an EMF: its size in pixels and in millimetres.
    TPoint devicePixels;
    TPoint deviceMillimetres;
};

// The kind by the header's signature alone; nullopt for anything else.
std::optional<MetafileKind> MetafileKindOf(std::string_view bytes);

// The header of a metafile whose records are all well formed; nullopt when it is not a
// picture.
std::optional<MetafileHeader> ReadMetafileHeader(std::string_view bytes);

// The frame in pixels of a screen of the given resolution (MulDiv(frame extent in
// 0.01 mm, dpi, 2540)), each side at least 1.
TPoint MetafileNaturalSize(const MetafileHeader &header, int32_t dpi);

// Plays the metafile with its frame (an EMF) or its window (a WMF) mapped onto target.
// False, with nothing drawn, when the bytes are not a picture. The device context's pen,
// brush, font, clip and colours are as before afterwards.
bool PlayMetafile(std::string_view bytes, platform::DeviceContext &dc, const TRect &target);
// The same in one pass: on false part of the picture may have been drawn, so only for a
// device context whose drawing the caller throws away then.
bool PlayMetafileInOnePass(std::string_view bytes, platform::DeviceContext &dc,
                           const TRect &target);
