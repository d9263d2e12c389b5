/*
 * Builds the typed reads and writes of settings on a few virtual primitives for booleans, integers
 * and strings, so a derived store overrides those and inherits the conversions. Wide text is
 * stored as UTF-8, paths also pass through the data path coding, byte buffers become hexadecimal
 * digits, and up to four small values share one integer. Several writers leave out a value equal
 * to its default, so the matching read must be given the same default to get it back.
 */
#include "foundation/settings/TSettingsStorage.h"

#include "foundation/settings/DataPathCoding.h"
#include "platform/Unicode.h"

#include <charconv>
#include <cstring>

namespace {

// A default no stored text can be equal to: it tells a missing key from an empty value.
constexpr std::string_view kMissingMarker{"\x01\x02missing\x03", 11};

// Decodes digit pairs into out until a pair that is not two hexadecimal digits.
void DecodeHex(std::string_view text, uint8_t *out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const char *pair = text.data() + 2 * i;
        unsigned value = 0;
        auto [end, error] = std::from_chars(pair, pair + 2, value, 16);
        // A pair such as "7g" parses one digit without an error but ends early, so the end is
        // tested as well.
        if (error != std::errc() || end != pair + 2)
            return;
        out[i] = static_cast<uint8_t>(value);
    }
}

uint8_t ByteOf(uint32_t packed, size_t i)
{
    // Index 0 is the lowest byte: 0x0403 gives 3 for index 0 and 4 for index 1.
    return static_cast<uint8_t>(packed >> (8 * i));
}

} // namespace

void TSettingsStorage::SelectSection(std::string_view) {}

bool TSettingsStorage::ReadBool(std::string_view, bool def)
{
    return def;
}

int32_t TSettingsStorage::ReadInteger(std::string_view, int32_t, int32_t, int32_t def)
{
    return def;
}

AnsiString TSettingsStorage::ReadString(std::string_view, std::string_view def)
{
    return AnsiString(def);
}

void TSettingsStorage::WriteBool(std::string_view, bool) {}
void TSettingsStorage::WriteInteger(std::string_view, int32_t) {}
void TSettingsStorage::WriteString(std::string_view, std::string_view) {}

void TSettingsStorage::PushSectionPrefix(std::string_view text)
{
    // The length before the push is saved, so nested prefixes join and a pop undoes exactly one
    // push: after "A" and "B" the prefix is "AB", and one pop gives "A" again.
    prefixStack_.push_back(prefix_.size());
    prefix_ += text;
}

void TSettingsStorage::PopSectionPrefix()
{
    // A pop without a push leaves the prefix as it is.
    if (prefixStack_.empty())
        return;
    prefix_.resize(prefixStack_.back());
    prefixStack_.pop_back();
}

int32_t TSettingsStorage::ReadIntDef(std::string_view name, int32_t def)
{
    // The full 32-bit range means that no stored value is clamped.
    return ReadInteger(name, INT32_MIN, INT32_MAX, def);
}

int32_t TSettingsStorage::ReadInt(std::string_view name)
{
    return ReadIntDef(name, 0);
}

AnsiString TSettingsStorage::ReadStr(std::string_view name)
{
    // A missing key and an empty value give the same result here; ReadWideStrDef is the read that
    // tells them apart.
    return ReadString(name, {});
}

WideString TSettingsStorage::ReadWideStrDef(std::string_view name, const WideString &def)
{
    AnsiString text = ReadString(name, kMissingMarker);
    return text == kMissingMarker ? def : platform::Utf8ToWide(text);
}

WideString TSettingsStorage::ReadWideStr(std::string_view name)
{
    return ReadWideStrDef(name, {});
}

WideString TSettingsStorage::ReadPath(std::string_view name)
{
    return DecodeDataPath(ReadWideStr(name));
}

std::vector<uint8_t> TSettingsStorage::ReadHexBuffer(std::string_view name)
{
    AnsiString text = ReadStr(name);
    // An odd last digit is ignored, so "abc" gives the single byte 0xab. The zero fill supplies
    // the bytes that DecodeHex does not reach.
    std::vector<uint8_t> bytes(text.size() / 2, 0);
    DecodeHex(text, bytes.data(), bytes.size());
    return bytes;
}

void TSettingsStorage::ReadHexRecord(std::string_view name, void *record, const void *defaultRecord,
                                     int32_t size)
{
    AnsiString text = ReadStr(name);
    // The default goes in first: a text of the wrong length leaves it whole, and a bad digit in a
    // text of the right length leaves the default's bytes from that pair on.
    std::memcpy(record, defaultRecord, static_cast<size_t>(size));
    if (text.size() == 2 * static_cast<size_t>(size))
        DecodeHex(text, static_cast<uint8_t *>(record), static_cast<size_t>(size));
}

void TSettingsStorage::ReadPackedBytes(std::string_view name,
                                       std::initializer_list<uint8_t *> bytes, uint32_t min,
                                       uint32_t max, uint32_t def)
{
    auto value = static_cast<uint32_t>(ReadIntDef(name, static_cast<int32_t>(def)));
    size_t i = 0;
    for (uint8_t *b : bytes) {
        if (b == nullptr || i == 4)
            return;
        uint8_t stored = ByteOf(value, i);
        // Each byte is checked alone. With min 0x0100, max 0x0503 and def 0x0201, a stored 0x0702
        // keeps its low byte 2 (within 0 to 3), while the 7 above it is outside 1 to 5 and becomes
        // 2.
        bool inRange = stored >= ByteOf(min, i) && stored <= ByteOf(max, i);
        *b = inRange ? stored : ByteOf(def, i);
        ++i;
    }
}

void TSettingsStorage::WriteIntDef(std::string_view name, int32_t value, int32_t def)
{
    if (value != def)
        WriteInteger(name, value);
}

void TSettingsStorage::WriteIntNonZero(std::string_view name, int32_t value)
{
    WriteIntDef(name, value, 0);
}

void TSettingsStorage::WritePackedBytes(std::string_view name, std::initializer_list<uint8_t> bytes,
                                        uint32_t def)
{
    // The bytes 1 and 2 pack to 0x0201, which is written as 513; bytes after the fourth are
    // ignored.
    uint32_t packed = 0;
    size_t i = 0;
    for (uint8_t b : bytes)
        if (i < 4)
            packed |= static_cast<uint32_t>(b) << (8 * i++);
    if (packed != def)
        WriteInteger(name, static_cast<int32_t>(packed));
}

void TSettingsStorage::WriteWideStr(std::string_view name, const WideString &text)
{
    WriteString(name, platform::WideToUtf8(text));
}

void TSettingsStorage::WriteStrDef(std::string_view name, std::string_view text,
                                   std::string_view def)
{
    if (text != def)
        WriteString(name, text);
}

void TSettingsStorage::WriteWideStrDef(std::string_view name, const WideString &text,
                                       const WideString &def)
{
    if (text != def)
        WriteWideStr(name, text);
}

void TSettingsStorage::WriteStrNonEmpty(std::string_view name, std::string_view text)
{
    // Leaving the key out loses nothing for ReadStr, which gives an empty text for a missing key.
    if (!text.empty())
        WriteString(name, text);
}

void TSettingsStorage::WriteWideStrNonEmpty(std::string_view name, const WideString &text)
{
    if (!text.empty())
        WriteWideStr(name, text);
}

void TSettingsStorage::WritePath(std::string_view name, const WideString &path)
{
    WriteWideStrNonEmpty(name, EncodeDataPath(path));
}

void TSettingsStorage::WriteHexBuffer(std::string_view name, const void *bytes, int32_t length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto *p = static_cast<const uint8_t *>(bytes);
    AnsiString text;
    text.reserve(2 * static_cast<size_t>(length));
    // High digit first, as DecodeHex expects: 0x3f becomes "3f". A length of 0 writes an empty
    // value, which ReadHexBuffer turns back into no bytes.
    for (int32_t i = 0; i < length; ++i) {
        text.push_back(kDigits[p[i] >> 4]);
        text.push_back(kDigits[p[i] & 15]);
    }
    WriteString(name, text);
}
