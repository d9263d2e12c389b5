#pragma once
// The encodings and line-end styles that plain text is read and written in, and the
// eight Windows code pages among them, converted one byte to one character through
// tables that the platform's conversion fills once per code page.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

// TTextEncoding: -1 is not yet known, or cancelled.
enum TTextEncoding : int32_t
{
    teUnknown = -1,
    teUtf8 = 0,
    teUtf8WithMark = 1,
    teUtf16LittleEndian = 2,
    teUtf16BigEndian = 3,
    teFirstCodePage = 4, // Windows-1250
    teWestern = 6,       // Windows-1252
    teLastCodePage = 11, // Windows-1257
};

// TLineEndStyle.
enum TLineEndStyle : uint8_t
{
    leCrLf = 0,
    leCr = 1,
    leLf = 2,
    leLfCr = 3,
};

inline bool IsCodePageEncoding(int32_t encoding)
{
    return encoding >= teFirstCodePage && encoding <= teLastCodePage;
}

// The Windows code page of encodings 4 to 11.
inline int32_t CodePageOfEncoding(int32_t encoding)
{
    constexpr int32_t kCodePageOffset = 1246;
    return encoding + kCodePageOffset;
}

// The system's encoding among the code pages: the code page of the user's language
// (LCID) when it is one of 1250 to 1257, else 1252. Settled once at start-up; 1252 until
// then.
void SettleSystemTextEncoding(int32_t lcid);
int32_t SystemTextEncoding();

// Byte to character of a code page encoding; bytes the code page leaves undefined read as
// U+FFFD.
const std::array<char16_t, 256> &CodePageDecodeTable(int32_t encoding);
// Character to byte of a code page encoding: 0 for a character the code page lacks (NUL
// itself is below 0x80 and never looked up).
uint8_t CodePageByteOf(int32_t encoding, char16_t unit);
// The byte a unit is written as in a code page encoding: a character the code page lacks
// is written as "?".
uint8_t CodePageByteToWrite(int32_t encoding, char16_t unit);

// Bytes of a text in an encoding as UTF-16 (a byte-order mark, if any, already left out):
// malformed UTF-8 reads as U+FFFD and a last half 16-bit unit is dropped.
WideString DecodeText(std::string_view bytes, int32_t encoding);
// A text as it reads back after being written in an encoding: characters a code page
// lacks come back as "?"; the Unicode encodings keep every character.
WideString CodePageRoundTrip(std::u16string_view text, int32_t encoding);
