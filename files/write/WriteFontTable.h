#pragma once
// The font table of a Write file: the faces its character runs name by number, each with
// the Windows code page its text is stored in, told by the end of the face name.
#include "files/write/WriteFileImage.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Text of runs without a font of the table is in the Western code page.
constexpr int32_t kWriteDefaultCodePage = 1252;

struct WriteFont
{
    ObjectHandle Font = kNoHandle; // the registry entry of the face
    int32_t CodePage = kWriteDefaultCodePage;
};

// " Baltic" 1257, " Tur" 1254, " Greek" 1253, " Cyr" 1251, " CE" 1250, else 1252; the
// suffix compared without regard to case.
int32_t WriteFontCodePage(std::string_view faceName);

// Font number n is entry n. No table when pnFfntb is not below pnMac.
std::vector<WriteFont> ReadWriteFontTable(const WriteFileImage &image, uint32_t pnFfntb,
                                          uint32_t pnMac);
