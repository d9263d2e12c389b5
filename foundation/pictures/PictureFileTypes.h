#pragma once
// Picture file types: by a file's extension, or by its first bytes where a caller asks the
// program to recognise the picture.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

enum TPictureFileType : uint8_t
{
    pftBmp = 0,
    pftEmf = 1,
    pftWmf = 2,
    pftJpeg = 3, // ".jpg" and ".jpeg"
    pftGif = 4,
    pftPng = 5,
    pftSvg = 6,
    pftDetect = 7, // callers ask for recognition by content (7 or 8)
    pftDetectToo = 8,
    pftNone = 255,
};

// ".bmp" .. ".svg" by type; empty for another value.
std::u16string_view PictureFileTypeExtension(int32_t type);
// From the file name's extension in any case; pftNone when it has none or another.
TPictureFileType GetPictureFileType(const WideString &fileName);
bool IsPictureFileName(const WideString &fileName);

// PNG, GIF and JPEG by their first bytes (a JPEG by "JFIF" or "Exif" at offset 6, or by
// FF D8 FF DB or FF D8 FF EE), otherwise by the file name's extension.
TPictureFileType DetectPictureFileType(std::string_view head, const WideString &fileName);
