#pragma once
// Picture file types by extension and the open dialog's picture filter.
#include "platform/StringTypes.h"

#include <cstdint>

enum TPictureFileType : uint8_t
{
    pftBmp = 0,
    pftEmf = 1,
    pftWmf = 2,
    pftJpeg = 3, // ".jpg" and ".jpeg"
    pftGif = 4,
    pftPng = 5,
    pftSvg = 6,
    pftNone = 255,
};

// From the file name's extension in any case; pftNone when it has none or another.
TPictureFileType GetPictureFileType(const WideString &fileName);
bool IsPictureFileName(const WideString &fileName);

// "Bitmaps (*.bmp)|*.bmp|" and so on for the first six types, or all seven with SVG; then
// the all-picture-types entry, or else without the trailing bar.
AnsiString BuildPictureFilter(bool includeSvg, bool addAllTypes);
