#pragma once
// 8-bit text in the Windows ANSI, OEM and Mac Roman code pages that documents, archives
// and settings carry, converted to and from UTF-16 through iconv. No best-fit guessing:
// a character either has its own byte sequence in the code page or it is reported.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr int32_t kMacRomanCodePage = 10000;

// The code pages converted here: 874, 932, 936, 949, 950, 1250-1258, 437, 850, 866, 10000.
bool IsSupportedCodePage(int32_t codePage);

// The ANSI code page of a font's character set; 1252 for the sets without their own.
int32_t CodePageOfCharSet(int32_t charSet);

// Decodes the bytes. A byte that starts no valid sequence of the code page (an undefined
// byte, a broken or cut-off double-byte sequence) becomes U+FFFD, one per such byte, so
// damaged text stays visible and its length bounded. Never more units than input bytes.
// std::nullopt when the code page is not supported.
std::optional<WideString> CodePageToWide(int32_t codePage, std::string_view bytes);

// The same for a character set named as iconv knows it ("ISO8859-2", "KOI8-R", "UTF-8"),
// as data files name their encoding. std::nullopt when iconv does not know the name.
std::optional<WideString> CharsetToWide(const std::string &charset, std::string_view bytes);

// Encodes the text. Every code point the code page cannot hold (a surrogate pair counts
// once, a lone surrogate too) becomes defaultChar, and *usedDefault (when given) tells
// whether that happened. std::nullopt when the code page is not supported.
std::optional<AnsiString> WideToCodePage(int32_t codePage, std::u16string_view text,
                                         char defaultChar = '?', bool *usedDefault = nullptr);

} // namespace platform
