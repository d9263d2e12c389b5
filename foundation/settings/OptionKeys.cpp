/*
 * Converts between stored and in-memory forms for the key tables and the list settings. A packed
 * integer becomes four bytes, lowest first, and a list becomes one text joined with "||"; wide
 * lists pass through UTF-8 on the way.
 */
#include "foundation/settings/OptionKeys.h"

#include "platform/Unicode.h"

namespace {

constexpr std::string_view kListSeparator = "||";

uint8_t ByteOf(uint32_t packed, int32_t i)
{
    return static_cast<uint8_t>(packed >> (8 * i));
}

} // namespace

PackedBytes ReadPackedKey(TSettingsStorage &store, const char *name, int32_t count, uint32_t min,
                          uint32_t max, uint32_t def)
{
    PackedBytes bytes{};
    store.ReadPackedBytes(name,
                          {&bytes[0], count > 1 ? &bytes[1] : nullptr,
                           count > 2 ? &bytes[2] : nullptr, count > 3 ? &bytes[3] : nullptr},
                          min, max, def);
    // Bytes beyond count come from the default's upper bits, so CBCats, with count 2 and default
    // 0xFFFF, gets 0 in bytes 2 and 3.
    for (int32_t i = count; i < 4; ++i)
        bytes[i] = ByteOf(def, i);
    return bytes;
}

// def must have no bits above the first count bytes, or the comparison could never match. Bytes 5,
// 2, 1 pack to 0x010205, the TblData default, and are not written.
void WritePackedKey(TSettingsStorage &store, const char *name, const PackedBytes &bytes,
                    int32_t count, uint32_t def)
{
    uint32_t packed = 0;
    for (int32_t i = 0; i < count; ++i)
        packed |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    if (packed != def)
        store.WriteInteger(name, static_cast<int32_t>(packed));
}

// Empty text gives no items. A separator at the end adds none either: "a||" gives just "a", while
// "||a" gives an empty item and "a".
std::vector<AnsiString> SplitStoredList(std::string_view text)
{
    std::vector<AnsiString> items;
    while (!text.empty()) {
        size_t bars = text.find(kListSeparator);
        items.emplace_back(text.substr(0, bars));
        text = bars == std::string_view::npos ? std::string_view{}
                                              : text.substr(bars + kListSeparator.size());
    }
    return items;
}

AnsiString JoinStoredList(const std::vector<AnsiString> &items)
{
    AnsiString text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : AnsiString(kListSeparator)) + items[i];
    return text;
}

std::vector<WideString> ReadWideList(TSettingsStorage &store, const char *name)
{
    std::vector<WideString> items;
    for (const AnsiString &item : SplitStoredList(store.ReadStr(name)))
        items.push_back(platform::Utf8ToWide(item));
    return items;
}

void WriteWideList(TSettingsStorage &store, const char *name, const std::vector<WideString> &items)
{
    std::vector<AnsiString> utf8;
    for (const WideString &item : items)
        utf8.push_back(platform::WideToUtf8(item));
    store.WriteStrNonEmpty(name, JoinStoredList(utf8));
}
