/*
 * Converts values between the program's form and the ZIP fields: times to packed DOS words, and
 * entry names to bytes plus a flag and back. The flag that EncodeZipEntryName returns must travel
 * with the bytes, since DecodeZipEntryName picks the code page or UTF-8 by it. Names are checked
 * for leaving the target folder separately, so decoding alone does not reject any.
 */
#include "foundation/archives/ZipFormat.h"

#include "foundation/archives/ZlibBlocks.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace {

constexpr int32_t kOemCodePage = 437;
constexpr int kDosFirstYear = 1980;
constexpr size_t kMaxNameBytes = 0xFFFF;

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

} // namespace

bool Crc32Works()
{
    constexpr uint32_t kCheckValue = 0xCBF43926; // CRC-32 of "123456789"
    return Crc32Update(0, "123456789") == kCheckValue;
}

uint32_t DosDateTimeOf(std::time_t moment)
{
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr || local.tm_year + 1900 < kDosFirstYear)
        return (1u << 5 | 1u) << 16; // 1 January 1980, midnight
    // Seven bits of year since 1980, four of month, five of day: 15 March 2024 gives 44 << 9 | 3
    // << 5 | 15 = 0x586F.
    const uint32_t date = static_cast<uint32_t>((local.tm_year + 1900 - kDosFirstYear) << 9 |
                                                (local.tm_mon + 1) << 5 | local.tm_mday);
    // Five bits are left for the seconds, so they are kept in steps of two: 59 is stored as 29 and
    // reads back as 58.
    const uint32_t time =
        static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | time;
}

std::optional<ZipEntryName> EncodeZipEntryName(const WideString &name)
{
    ZipEntryName encoded;
    const bool ascii = std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
    if (ascii)
        encoded.Bytes = platform::WideToCodePage(kOemCodePage, name).value_or(AnsiString());
    else {
        encoded.Bytes = platform::WideToUtf8(name);
        encoded.Flags = kZipFlagUtf8Name;
    }
    // Empty bytes also stand for a failed code page conversion, which value_or turned into an
    // empty string above.
    if (encoded.Bytes.empty() || encoded.Bytes.size() > kMaxNameBytes)
        return std::nullopt;
    return encoded;
}

WideString DecodeZipEntryName(std::string_view bytes, uint16_t flags)
{
    if (flags & kZipFlagUtf8Name)
        return platform::Utf8ToWide(bytes);
    return platform::CodePageToWide(kOemCodePage, bytes).value_or(WideString());
}

bool IsSafeZipEntryName(std::u16string_view name)
{
    if (name.empty() || IsSeparator(name[0]))
        return false;
    if (name.size() >= 2 && name[1] == u':')
        return false;
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        // Compares whole parts, so "a/../b" is refused at its second part while "a..b" passes.
        if (name.substr(start, end - start) == u"..")
            return false;
        start = end + 1;
    }
    return true;
}
