#pragma once
// The LZW coder of GIF pictures. A frame's coded data is kept as in the file: the
// minimum code size byte, the data sub-blocks and the zero-length terminator.
#include "foundation/pictures/TBitmap.h"
#include "platform/StringTypes.h"

#include <string_view>

// Decodes into a palette bitmap whose indices fit tableBits (1-8): rows from the top,
// in the four GIF passes when interlaced. Stops quietly at the end code, once every row
// is written, at a code not yet defined, or at a pixel above the table; what was
// decoded stays.
void DecodeGifPixels(std::string_view data, int32_t tableBits, bool interlaced, TBitmap &bitmap);

// The coded data of a 1-, 4- or 8-bit bitmap. The code table starts again whenever its
// next free code passes 4093.
AnsiString EncodeGifPixels(const TBitmap &bitmap);
