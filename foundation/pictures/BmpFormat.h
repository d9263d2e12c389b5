#pragma once
// BMP pictures in memory: the file form (a BITMAPFILEHEADER before the DIB) and the bare
// DIB that metafiles and the clipboard carry. Reading takes outside bytes: uncompressed
// DIBs of 1, 4, 8, 16, 24 and 32 bits and bit-field masks; every size, offset and palette
// index is checked, and a picture over the picture budget or with pixel data missing is
// not a picture.
#include "foundation/pictures/TBitmap.h"
#include "platform/StringTypes.h"

#include <optional>
#include <string_view>

constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;

std::optional<TBitmap> ReadBmp(std::string_view file);
// A DIB: its header, then the masks and palette, then the pixels.
std::optional<TBitmap> ReadDib(std::string_view dib);

// Bottom-up rows, no compression; palette formats get a colour table of 2^bits entries
// (the palette, then zero entries).
AnsiString WriteBmp(const TBitmap &bitmap);
