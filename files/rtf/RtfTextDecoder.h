#pragma once
// 8-bit RTF text to UTF-16 by Windows code page: single-byte pages through a byte table
// made once per page for the whole run (every read would otherwise open iconv 256 times
// per page), double-byte pages through iconv on whole runs. User-interface thread only.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

// The code page of an RTF font character set (\fcharset); 1252 for sets without one.
int32_t CodePageOfRtfCharset(int32_t charset);
bool IsDoubleByteCodePage(int32_t codePage);
// Whether b starts a two-byte character in the double-byte code page.
bool IsLeadByte(int32_t codePage, uint8_t b);

class RtfTextDecoder
{
public:
    // Appends the UTF-16 text of bytes in the code page (1252 when it is unsupported).
    void Decode(int32_t codePage, std::string_view bytes, WideString &out);
    char16_t DecodeByte(int32_t codePage, uint8_t b);

private:
    using ByteTable = std::array<char16_t, 256>;
    static const ByteTable &TableOf(int32_t codePage);
};
