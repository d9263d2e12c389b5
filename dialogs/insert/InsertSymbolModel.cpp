/*
 * Keeps the favourite symbols as cells beside the hot key manager's text lines, and formats symbol
 * codes and Unicode blocks for display. The constructor reads the lines once, and each change to
 * the favourites rewrites them all, so a change made to FavSymbols elsewhere in the meantime is
 * overwritten. Hot keys are not cached but looked up in the manager on each call. The manager is
 * held by reference and must outlive the model.
 */
#include "dialogs/insert/InsertSymbolModel.h"

#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "foundation/text/UnicodeBlocks.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;

TSymbolCell CellOfLine(std::string_view line)
{
    // The second field is read without counting the fields, so the line must have been checked
    // first, as the constructor does. "Name", a tab and "169" give the font "Name" and code 169.
    const auto fields = SplitTabs(line);
    int32_t code = 0;
    ParseInt32(fields[1], code);
    return {platform::Utf8ToWide(fields[0]), uint32_t(code)};
}

AnsiString LineOf(const TSymbolCell &cell)
{
    return platform::WideToUtf8(cell.font) + '\t' + std::to_string(cell.code);
}

} // namespace

AnsiString FormatSymbolCode(uint32_t code, bool hex)
{
    if (!hex)
        return std::to_string(code);
    char text[16];
    // At least four digits, padded with zeros: 233 becomes "00e9". A 32-bit value needs eight at
    // most, so the buffer is large enough.
    std::snprintf(text, sizeof text, "%.4x", code);
    return text;
}

bool ParseSymbolCode(const AnsiString &text, bool hex, uint32_t &code)
{
    const char *end = text.data() + text.size();
    // from_chars takes no leading blank, sign or "0x" for an unsigned number, and reports overflow
    // as an error. Requiring at == end refuses trailing characters, but code may already be
    // changed by then: "41g" in hexadecimal returns false and leaves 65 in it.
    const auto [at, error] = std::from_chars(text.data(), end, code, hex ? kHexBase : kDecimalBase);
    return !text.empty() && error == std::errc() && at == end;
}

AnsiString RewriteSymbolCode(const AnsiString &text, bool fromHex, bool toHex)
{
    uint32_t code = 0;
    // "00e9" from hexadecimal to decimal becomes "233", while "1f" is 31, below the first code,
    // and comes back unchanged.
    if (!ParseSymbolCode(text, fromHex, code) || code < kFirstSymbolCode || code > kLastSymbolCode)
        return text;
    return FormatSymbolCode(code, toHex);
}

std::vector<TUnicodeBlockEntry> ListUnicodeBlocks(const std::vector<uint32_t> &codes)
{
    std::vector<TUnicodeBlockEntry> blocks;
    TUnicodeBlockEntry specials{kNoUnicodeBlock, 0, 0};
    bool anySpecial = false;
    for (const uint32_t code : codes) {
        const int32_t block = FindUnicodeBlock(code);
        // Codes without a block are gathered apart, so one lying between two codes of the same
        // block does not split that block. Their entry runs from the first to the last of them and
        // may span codes that do belong to blocks.
        if (block == kNoUnicodeBlock) {
            if (!anySpecial)
                specials.firstCode = code;
            specials.lastCode = code;
            anySpecial = true;
        } else if (!blocks.empty() && blocks.back().block == block) {
            blocks.back().lastCode = code;
        } else {
            blocks.push_back({block, code, code});
        }
    }
    if (anySpecial)
        blocks.push_back(specials);
    return blocks;
}

AnsiString UnicodeBlockEntryName(const TUnicodeBlockEntry &entry)
{
    if (entry.block == kNoUnicodeBlock)
        return "Specials";
    return AnsiString(UnicodeBlockName(entry.block));
}

TInsertSymbolModel::TInsertSymbolModel(THotKeyManager &keys) : keys_(keys)
{
    for (const AnsiString &line : keys.FavSymbols)
        if (IsValidFavSymbolLine(line))
            favorites_.push_back(CellOfLine(line));
}

std::vector<uint32_t> TInsertSymbolModel::FavoriteCodes() const
{
    std::vector<uint32_t> codes;
    for (const TSymbolCell &cell : favorites_)
        codes.push_back(cell.code);
    return codes;
}

std::vector<WideString> TInsertSymbolModel::FavoriteFonts() const
{
    std::vector<WideString> fonts;
    for (const TSymbolCell &cell : favorites_)
        fonts.push_back(cell.font);
    return fonts;
}

int32_t TInsertSymbolModel::AddFavorite(const TSymbolCell &cell)
{
    const auto found = std::find(favorites_.begin(), favorites_.end(), cell);
    // A favourite with the same font and code is reused, and nothing is stored.
    if (found != favorites_.end())
        return int32_t(found - favorites_.begin());
    favorites_.push_back(cell);
    StoreFavorites();
    return int32_t(favorites_.size()) - 1;
}

int32_t TInsertSymbolModel::DeleteFavorite(int32_t index)
{
    // An index out of range deletes nothing and is only limited to the last entry.
    if (index < 0 || index >= int32_t(favorites_.size()))
        return favorites_.empty() ? -1 : std::min(index, int32_t(favorites_.size()) - 1);
    favorites_.erase(favorites_.begin() + index);
    StoreFavorites();
    // The size is the one after the removal: deleting index 2 of three entries gives min(2, 1) =
    // 1, and deleting index 0 stays at 0.
    return favorites_.empty() ? -1 : std::min(index, int32_t(favorites_.size()) - 1);
}

void TInsertSymbolModel::StoreFavorites()
{
    keys_.FavSymbols.clear();
    for (const TSymbolCell &cell : favorites_)
        keys_.FavSymbols.push_back(LineOf(cell));
}

THotKeyValue TInsertSymbolModel::HotKeyOf(const TSymbolCell &cell) const
{
    int32_t line = 0;
    return keys_.GetSymbolHotKey(platform::WideToUtf8(cell.font), int32_t(cell.code), line);
}

AnsiString TInsertSymbolModel::HotKeyText(const TSymbolCell &cell) const
{
    const THotKeyValue key = HotKeyOf(cell);
    return key == 0 ? AnsiString("(None)") : HotKeyToText(key);
}

void TInsertSymbolModel::SetHotKey(const TSymbolCell &cell, THotKeyValue key)
{
    int32_t line = 0;
    // GetSymbolHotKey also hands back the position of the symbol's line, used only when a key was
    // found. That line is removed before the new one is added, so the old key does not remain
    // beside it; a key of 0 just removes.
    if (keys_.GetSymbolHotKey(platform::WideToUtf8(cell.font), int32_t(cell.code), line) != 0)
        keys_.SymbolHotKeys.erase(keys_.SymbolHotKeys.begin() + line);
    if (key != 0)
        keys_.SymbolHotKeys.push_back(LineOf(cell) + '\t' + std::to_string(key));
}

AnsiString TInsertSymbolModel::HotKeyItemName(const TSymbolCell &cell)
{
    return DescribeSymbolHotKey(platform::WideToUtf8(cell.font), int32_t(cell.code));
}
