/*
 * Converts between code-page bytes and UTF-16 through decode and encode tables built together at
 * first use; UTF-8 and UTF-16 bytes take their own branches in DecodeText. Table lookups go
 * through TablesOf, and CodePageRoundTrip chains the writing and reading directions. The system
 * encoding is a separate atomic value, set by SettleSystemTextEncoding.
 */
#include "files/text/TextEncodings.h"

#include "foundation/languages/LanguageCodePages.h"
#include "platform/CodePage.h"
#include "platform/LittleEndian.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>

namespace {

constexpr int32_t kCodePageCount = teLastCodePage - teFirstCodePage + 1;
constexpr char16_t kUndefined = 0xFFFD;

std::atomic<int32_t> systemEncoding{teWestern};

struct CodePageTables
{
    std::array<char16_t, 256> decode{};
    std::unordered_map<char16_t, uint8_t> encode;
};

// Every byte of these code pages is one character or undefined (U+FFFD), so all 256
// convert in one pass, one unit each.
CodePageTables MakeTables(int32_t encoding)
{
    CodePageTables tables;
    std::string bytes(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        bytes[byte] = static_cast<char>(byte);
    const std::u16string text =
        platform::CodePageToWide(CodePageOfEncoding(encoding), bytes).value_or(u"");
    // A failed conversion gives an empty text, whose length is not 256, so the whole table becomes
    // undefined instead of being filled from past the text's end.
    for (int byte = 0; byte < 256; ++byte)
        tables.decode[byte] = text.size() == bytes.size() ? text[byte] : kUndefined;
    // Going down lets the lowest byte win when two bytes decode to one character. Bytes below 0x80
    // are left out because CodePageByteOf answers them without the table.
    for (int byte = 255; byte >= 0x80; --byte)
        if (tables.decode[byte] != kUndefined)
            tables.encode[tables.decode[byte]] = static_cast<uint8_t>(byte);
    return tables;
}

const CodePageTables &TablesOf(int32_t encoding)
{
    // A local static is initialised once even with several threads, and references into it stay
    // valid until program exit.
    static const std::array<CodePageTables, kCodePageCount> all = [] {
        std::array<CodePageTables, kCodePageCount> made;
        for (int32_t i = 0; i < kCodePageCount; ++i)
            made[i] = MakeTables(teFirstCodePage + i);
        return made;
    }();
    // Clamping keeps the index inside the array: encoding -1 uses the table of 4, and 20 that of
    // 11.
    return all[std::clamp(encoding, int32_t(teFirstCodePage), int32_t(teLastCodePage)) -
               teFirstCodePage];
}

} // namespace

void SettleSystemTextEncoding(int32_t lcid)
{
    const int32_t codePage = AnsiCodePageOfLanguage(lcid);
    // Code page 1251 matches encoding 5, since 5 + 1246 = 1251; 932 matches none and falls back to
    // teWestern.
    for (int32_t encoding = teFirstCodePage; encoding <= teLastCodePage; ++encoding)
        if (CodePageOfEncoding(encoding) == codePage) {
            systemEncoding = encoding;
            return;
        }
    systemEncoding = teWestern;
}

int32_t SystemTextEncoding()
{
    return systemEncoding;
}

const std::array<char16_t, 256> &CodePageDecodeTable(int32_t encoding)
{
    return TablesOf(encoding).decode;
}

uint8_t CodePageByteOf(int32_t encoding, char16_t unit)
{
    if (unit < 0x80)
        return static_cast<uint8_t>(unit);
    const auto &encode = TablesOf(encoding).encode;
    const auto it = encode.find(unit);
    return it == encode.end() ? 0 : it->second;
}

uint8_t CodePageByteToWrite(int32_t encoding, char16_t unit)
{
    constexpr uint8_t kMissingChar = '?';
    const uint8_t byte = CodePageByteOf(encoding, unit);
    // CodePageByteOf gives 0 both for NUL and for a missing character, so the unit tells them
    // apart.
    return byte == 0 && unit != 0 ? kMissingChar : byte;
}

WideString DecodeText(std::string_view bytes, int32_t encoding)
{
    if (encoding == teUtf8 || encoding == teUtf8WithMark)
        return platform::Utf8ToWide(bytes);
    WideString text;
    if (encoding == teUtf16LittleEndian || encoding == teUtf16BigEndian) {
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
        const bool bigEndian = encoding == teUtf16BigEndian;
        text.reserve(bytes.size() / 2);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const uint16_t unit = platform::ReadLittleEndian16(data + i);
            // Big-endian bytes 00 41 are read as 0x4100; the swap gives 0x410041, and the cast
            // keeps the low half, 0x0041.
            text.push_back(static_cast<char16_t>(bigEndian ? (unit >> 8) | (unit << 8) : unit));
        }
        return text;
    }
    const std::array<char16_t, 256> &table = CodePageDecodeTable(encoding);
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.push_back(table[static_cast<uint8_t>(byte)]);
    return text;
}

WideString CodePageRoundTrip(std::u16string_view text, int32_t encoding)
{
    if (!IsCodePageEncoding(encoding))
        return WideString(text);
    const std::array<char16_t, 256> &table = CodePageDecodeTable(encoding);
    WideString back;
    back.reserve(text.size());
    for (char16_t unit : text)
        back.push_back(table[CodePageByteToWrite(encoding, unit)]);
    return back;
}
