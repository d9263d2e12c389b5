/*
 * Turns 8-bit text into UTF-16. Decode replaces an unsupported page by 1252, then converts
 * double-byte pages as whole runs and maps other pages byte by byte through a table that TableOf
 * makes on first use. DecodeByte answers ASCII itself and passes other bytes to Decode.
 */
#include "files/rtf/RtfTextDecoder.h"

#include "platform/CodePage.h"

#include <map>

bool IsDoubleByteCodePage(int32_t codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

int32_t CodePageOfRtfCharset(int32_t charset)
{
    return platform::CodePageOfCharSet(charset);
}

bool IsLeadByte(int32_t codePage, uint8_t b)
{
    // Page 932 has single-byte characters between its two lead ranges: 0xB1 is no lead byte there,
    // but is one in 936.
    if (codePage == 932)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return IsDoubleByteCodePage(codePage) && b >= 0x81 && b <= 0xFE;
}

const RtfTextDecoder::ByteTable &RtfTextDecoder::TableOf(int32_t codePage)
{
    static std::map<int32_t, ByteTable> tables;
    auto found = tables.find(codePage);
    if (found != tables.end())
        return found->second;
    ByteTable table;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const auto text = platform::CodePageToWide(codePage, std::string_view(&byte, 1));
        table[b] =
            text && text->size() == 1 ? (*text)[0] : static_cast<char16_t>(b < 0x80 ? b : 0xFFFD);
    }
    // References into a std::map survive later insertions, so callers may keep the result.
    return tables.emplace(codePage, table).first->second;
}

char16_t RtfTextDecoder::DecodeByte(int32_t codePage, uint8_t b)
{
    if (b < 0x80)
        return b;
    WideString one;
    Decode(codePage, std::string_view(reinterpret_cast<const char *>(&b), 1), one);
    return one.empty() ? u'\uFFFD' : one[0];
}

void RtfTextDecoder::Decode(int32_t codePage, std::string_view bytes, WideString &out)
{
    if (!platform::IsSupportedCodePage(codePage))
        codePage = 1252;
    if (IsDoubleByteCodePage(codePage)) {
        // A failed conversion appends nothing, which DecodeByte turns into U+FFFD.
        if (auto text = platform::CodePageToWide(codePage, bytes))
            out += *text;
        return;
    }
    const ByteTable &table = TableOf(codePage);
    const size_t start = out.size();
    out.resize(start + bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[start + i] = table[static_cast<uint8_t>(bytes[i])];
}
