/*
 * Answers which keys run a command and which command a key runs, from two layers. The defaults are
 * parallel vectors read from the built-in text; the user's changes are packed int32 records in
 * Overrides. A record replaces all default keys of its command, so lookups consult the records
 * first and edits write back the command's complete key list. The single program-wide instance at
 * the end must be created before it is fetched.
 */
#include "docwindow/hotkeys/THotKeyManager.h"

#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "embedded/HotKeyTable.h"
#include "foundation/TMemory.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int32_t kTrailerSize = 4;

// Reads a decimal id, exactly one space and a hexadecimal key: "12 53" gives id 12 and key 0x53.
// Text after the key is ignored, and a zero key is refused because 0 means no key.
bool ParseTableRow(std::string_view line, int32_t &id, THotKeyValue &key)
{
    const char *end = line.data() + line.size();
    auto [p, ec] = std::from_chars(line.data(), end, id);
    if (ec != std::errc() || p == end || *p != ' ')
        return false;
    auto [q, ec2] = std::from_chars(p + 1, end, key, 16);
    return ec2 == std::errc() && key != 0;
}

} // namespace

// Rows of the built-in table text: a command id and a hexadecimal key, in row order.
THotKeyManager::THotKeyManager() : Overrides(std::make_unique<TMemory>())
{
    std::string_view defaultTable = embedded::HotKeyTable();
    while (!defaultTable.empty()) {
        const size_t eol = defaultTable.find('\n');
        std::string_view line = defaultTable.substr(0, eol);
        defaultTable.remove_prefix(eol == std::string_view::npos ? defaultTable.size() : eol + 1);
        int32_t id = 0;
        THotKeyValue key = 0;
        if (!line.empty() && line[0] != ';' && ParseTableRow(line, id, key)) {
            // Both vectors grow together; the same index must refer to the same table row.
            DefaultKeys.push_back(key);
            DefaultCommands.push_back(id);
        }
    }
    ResetOverrides();
}

THotKeyManager::~THotKeyManager() = default;

void THotKeyManager::Connect(TCommandRunner *commands, THotKeyTargets *targets)
{
    commands_ = commands;
    targets_ = targets;
}

AnsiString THotKeyManager::CommandName(int32_t id) const
{
    return commands_ ? commands_->CommandPlainName(id) : AnsiString();
}

bool THotKeyManager::IsChordPrefix(THotKeyValue value) const
{
    // The first three table rows are the chord prefixes, so their position matters. Zero is
    // excluded so that an empty PendingKey does not count as one.
    const size_t n = std::min<size_t>(3, DefaultKeys.size());
    return value != 0 && std::find(DefaultKeys.begin(), DefaultKeys.begin() + n, value) !=
                             DefaultKeys.begin() + n;
}

THotKeyList THotKeyManager::GetDefaultKeys(int32_t id) const
{
    THotKeyList keys;
    // The binary search needs the table's rows in ascending order of command id.
    auto first = std::lower_bound(DefaultCommands.begin(), DefaultCommands.end(), id);
    for (auto it = first; it != DefaultCommands.end() && *it == id; ++it)
        keys.push_back(DefaultKeys[it - DefaultCommands.begin()]);
    return keys;
}

// Offset of the command's override record, or -1. Records start only before the trailer.
int32_t THotKeyManager::FindOverride(int32_t id) const
{
    const int32_t end = Overrides->Size() - kTrailerSize;
    // A record takes 8 bytes plus 4 per key. With one two-key record the buffer is 20 bytes, end
    // is 16, and the walk goes from 0 to 16 and stops. With only the trailer, end is 0.
    for (int32_t o = 0; o < end; o += 8 + 4 * Overrides->Int32At(o + 4))
        if (Overrides->Int32At(o) == id)
            return o;
    return -1;
}

THotKeyList THotKeyManager::OverrideKeys(int32_t offset) const
{
    THotKeyList keys(Overrides->Int32At(offset + 4));
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<THotKeyValue>(Overrides->Int32At(offset + 8 + 4 * int32_t(i)));
    return keys;
}

bool THotKeyManager::OverrideHasKey(int32_t offset, THotKeyValue value) const
{
    const THotKeyList keys = OverrideKeys(offset);
    return std::find(keys.begin(), keys.end(), value) != keys.end();
}

// A record without keys still counts, and gives an empty list instead of the defaults.
THotKeyList THotKeyManager::GetKeysOfCommand(int32_t id) const
{
    const int32_t offset = FindOverride(id);
    return offset >= 0 ? OverrideKeys(offset) : GetDefaultKeys(id);
}

// Newer records lie in front, so the latest change wins if two commands list the same key.
int32_t THotKeyManager::CommandOfKey(THotKeyValue value) const
{
    const int32_t end = Overrides->Size() - kTrailerSize;
    for (int32_t o = 0; o < end; o += 8 + 4 * Overrides->Int32At(o + 4))
        if (OverrideHasKey(o, value))
            return Overrides->Int32At(o);
    auto row = std::find(DefaultKeys.begin(), DefaultKeys.end(), value);
    if (row == DefaultKeys.end())
        return -1;
    const int32_t id = DefaultCommands[row - DefaultKeys.begin()];
    // The default owner may have an override that dropped this key; then nobody owns it.
    const THotKeyList keys = GetKeysOfCommand(id);
    return std::find(keys.begin(), keys.end(), value) != keys.end() ? id : -1;
}

// Other commands keep their records, but the new one goes in front and is found first by
// CommandOfKey.
void THotKeyManager::AddKey(int32_t id, THotKeyValue value)
{
    THotKeyList keys = GetKeysOfCommand(id);
    keys.push_back(value);
    SetOverride(id, keys);
}

void THotKeyManager::RemoveKey(int32_t id, THotKeyValue value)
{
    THotKeyList keys = GetKeysOfCommand(id);
    if (auto it = std::find(keys.begin(), keys.end(), value); it != keys.end())
        keys.erase(it);
    // Removing the last key stores a record with a count of 0, which keeps the defaults from
    // returning.
    SetOverride(id, keys);
}

void THotKeyManager::SetOverride(int32_t id, const THotKeyList &keys)
{
    // Removing the old record first keeps one record per command, and inserting at offset 0 leaves
    // the trailer last.
    RemoveOverride(id);
    TMemory record;
    record.AppendInt32Pair(id, static_cast<int32_t>(keys.size()));
    for (THotKeyValue key : keys)
        record.AppendInt32(static_cast<int32_t>(key));
    Overrides->Insert(record.Data(), 0, record.Size());
}

void THotKeyManager::RemoveOverride(int32_t id)
{
    if (int32_t offset = FindOverride(id); offset >= 0)
        Overrides->Delete(offset, 8 + 4 * Overrides->Int32At(offset + 4));
}

void THotKeyManager::ResetOverrides()
{
    // The trailer must be put back at once, as the walks subtract its 4 bytes from the size.
    Overrides->Clear();
    Overrides->AppendInt32(0);
}

AnsiString THotKeyManager::MenuCaptionWithKey(int32_t commandId, const AnsiString &caption) const
{
    const THotKeyList keys = GetKeysOfCommand(commandId);
    if (keys.empty())
        return caption;
    // Only the first key is shown; menus set the text after a tab apart as the shortcut.
    return caption + "\t" + HotKeyToText(keys.front());
}

namespace {

std::unique_ptr<THotKeyManager> manager;

} // namespace

void CreateHotKeyManager()
{
    // A second call destroys the earlier manager, and references to it become invalid.
    manager = std::make_unique<THotKeyManager>();
}

THotKeyManager &GetHotKeyManager()
{
    // Dereferences the pointer unchecked; HotKeyManagerExists tells whether that is allowed.
    return *manager;
}

bool HotKeyManagerExists()
{
    return manager != nullptr;
}
