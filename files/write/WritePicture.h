#pragma once
// The picture of a Write picture paragraph: a 40-byte header at the start of the
// paragraph's text, followed by the picture's bytes.
#include "files/write/WriteFileImage.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct WriteMetafilePicture
{
    int32_t MappingMode = 0; // of the metafile, low 4 bits of mm
    int32_t XExt = 0;
    int32_t YExt = 0;
    int32_t Width = 0;    // natural size, twips (dxaSize)
    int32_t Height = 0;   // dyaSize
    int32_t ScaleX = 100; // percent
    int32_t ScaleY = 100;
    std::string_view Metafile; // cbSize bytes after the header
};

// The metafile picture of the paragraph text [start, end); none for a bitmap, an
// embedded object, or a header or metafile that does not fit the paragraph.
std::optional<WriteMetafilePicture> ReadWritePicture(const WriteFileImage &image, uint32_t start,
                                                     uint32_t end);
