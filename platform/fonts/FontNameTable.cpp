/*
 * Copies a font's name records out of the raw table and answers lookups by name id from those
 * copies. Parse keeps the stored bytes undecoded, Find ranks the kept records by platform and
 * language, and only the winner is converted to wide text. Because the records own their bytes,
 * the result may outlive the buffer it was parsed from.
 */
#include "platform/fonts/FontNameTable.h"

#include "platform/BigEndianView.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;
constexpr uint16_t kLanguageUsEnglish = 0x409;

// Lower is better; -1 for a record that Find never uses.
int Preference(const FontNameRecord &r)
{
    if (r.platformId == kPlatformWindows)
        return r.languageId == kLanguageUsEnglish ? 0 : 1;
    if (r.platformId == kPlatformUnicode)
        return 2;
    if (r.platformId == kPlatformMacintosh && r.encodingId == 0)
        return 3;
    return -1;
}

// Macintosh text that cannot be converted comes back as an empty string, which a caller of Find
// cannot tell from a missing name.
WideString Decode(const FontNameRecord &r)
{
    if (r.platformId == kPlatformMacintosh)
        return CodePageToWide(kMacRomanCodePage, r.bytes).value_or(WideString());
    return DecodeUtf16BigEndian(r.bytes);
}

} // namespace

std::optional<FontNameTable> FontNameTable::Parse(std::string_view table)
{
    BigEndianView v(table);
    const uint16_t count = v.U16(2);
    const uint16_t storage = v.U16(4);
    if (!v.ok() || !v.Has(kHeaderSize, size_t(count) * kRecordSize))
        return std::nullopt;
    FontNameTable names;
    names.records_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + i * kRecordSize;
        const size_t length = v.U16(at + 8);
        // The stored offset counts from the text storage, not from the table's start: storage 30
        // and offset 10 put the text at byte 40.
        const size_t offset = size_t(storage) + v.U16(at + 10);
        if (!v.Has(offset, length))
            continue;
        names.records_.push_back({v.U16(at), v.U16(at + 2), v.U16(at + 4), v.U16(at + 6),
                                  std::string(table.substr(offset, length))});
    }
    return names;
}

WideString FontNameTable::Find(uint16_t nameId) const
{
    const FontNameRecord *best = nullptr;
    for (const auto &r : records_) {
        const int rank = Preference(r);
        // The strict comparison keeps the earliest of equally ranked records, so table order
        // decides between two Windows records in other languages.
        if (r.nameId == nameId && rank >= 0 && (!best || rank < Preference(*best)))
            best = &r;
    }
    return best ? Decode(*best) : WideString();
}

WideString DecodeUtf16BigEndian(std::string_view bytes)
{
    WideString text;
    text.reserve(bytes.size() / 2);
    // Bytes 0x04 0x1F give U+041F; comparing i + 1 rather than subtracting from size() keeps empty
    // input from wrapping.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(WideChar(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1])));
    return text;
}

} // namespace platform
