#pragma once
// The program's own PNG reader and writer. A PNG picture is a bitmap that loads itself
// from PNG bytes and saves itself as PNG. Reading resolves all transparency against
// white (the result has no alpha) and keeps the picture as a palette bitmap where the
// file is grey or palette, else as 24 bits. Writing gives palette PNGs for palette
// bitmaps and 8-bit RGB for everything else, with no gamma or transparency chunk.
#include "foundation/pictures/TBitmap.h"
#include "platform/StringTypes.h"

#include <string_view>

class TPNGImage : public TBitmap
{
public:
    TPNGImage() = default;
    explicit TPNGImage(TBitmap bitmap) : TBitmap(std::move(bitmap)) {}

    // False for anything that is not a picture: a wrong signature, no IHDR or IDAT, a
    // colour type, depth, filter or palette PNG does not allow, or a picture larger than
    // the picture budget. Truncated image data keeps the rows that were read.
    bool LoadFromBytes(std::string_view bytes);
    AnsiString SaveToBytes() const;
};
