// Reading and writing the hot key tables of THotKeyManager in the settings. The stored
// values are outside input: a damaged override record is cut to the bytes that are there
// and damaged list lines are dropped, the rest kept.
#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TSettingsStorage.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

int32_t ReadInt32(const std::vector<uint8_t> &bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The override records of stored bytes, each record whole, then the trailer. A record of
// id 0 ends them: it is the trailer, or the zero bytes after a damaged digit.
std::unique_ptr<TMemory> OverridesFromBytes(const std::vector<uint8_t> &bytes)
{
    auto overrides = std::make_unique<TMemory>();
    std::set<int32_t> seen;
    for (size_t o = 0; o + 8 <= bytes.size();) {
        const int32_t id = ReadInt32(bytes, o);
        if (id == 0)
            break;
        const auto available = static_cast<int64_t>((bytes.size() - o - 8) / 4);
        const int64_t count = std::clamp<int64_t>(ReadInt32(bytes, o + 4), 0, available);
        std::vector<int32_t> keys;
        for (int64_t i = 0; i < count; ++i)
            if (int32_t key = ReadInt32(bytes, o + 8 + 4 * size_t(i)))
                keys.push_back(key);
        if (seen.insert(id).second) {
            overrides->AppendInt32Pair(id, static_cast<int32_t>(keys.size()));
            for (int32_t key : keys)
                overrides->AppendInt32(key);
        }
        o += 8 + 4 * size_t(count);
    }
    overrides->AppendInt32(0);
    return overrides;
}

template <typename Valid>
TTextLines ReadLines(TSettingsStorage &settings, std::string_view name, Valid valid)
{
    TTextLines lines = SplitBars(settings.ReadStr(name));
    std::erase_if(lines, [&](const AnsiString &line) { return !valid(line); });
    return lines;
}

void WriteLines(TSettingsStorage &settings, std::string_view name, const TTextLines &lines)
{
    settings.WriteStrNonEmpty(name, JoinBars(lines));
}

AnsiString ComplexListName(int32_t list)
{
    return "ComplexCmdHotKeys" + std::to_string(list);
}

} // namespace

void THotKeyManager::ReadSettings(TSettingsStorage &settings)
{
    settings.SelectSection("General");
    Overrides = OverridesFromBytes(settings.ReadHexBuffer("HotKeyOverridesEx"));
    for (int32_t list = 0; list < static_cast<int32_t>(ComplexHotKeys.size()); ++list)
        ComplexHotKeys[list] =
            ReadLines(settings, ComplexListName(list), [list](const AnsiString &line) {
                return IsValidComplexHotKeyLine(list, line);
            });
    SymbolHotKeys = ReadLines(settings, "SymbolHotKeys", IsValidSymbolHotKeyLine);
    FavSymbols = ReadLines(settings, "FavSymbols", IsValidFavSymbolLine);
}

void THotKeyManager::WriteSettings(TSettingsStorage &settings) const
{
    settings.SelectSection("General");
    settings.WriteHexBuffer("HotKeyOverridesEx", Overrides->Data(), Overrides->Size());
    for (int32_t list = 0; list < static_cast<int32_t>(ComplexHotKeys.size()); ++list)
        WriteLines(settings, ComplexListName(list), ComplexHotKeys[list]);
    WriteLines(settings, "SymbolHotKeys", SymbolHotKeys);
    WriteLines(settings, "FavSymbols", FavSymbols);
}
