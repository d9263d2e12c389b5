#pragma once
// The rules of the Symbols & Characters window that need no window: favourite symbols
// (kept in the hot key manager's "FavSymbols" lines), symbol hot keys ("SymbolHotKeys"),
// the code shown in decimal or hexadecimal, and the Unicode blocks a font's codes fall in.
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// Bit of the "Flags" of section "General": symbol codes are shown in hexadecimal.
constexpr int32_t kHexSymbolCodesFlag = 0x100000;
constexpr uint32_t kFirstSymbolCode = 32;
constexpr uint32_t kLastSymbolCode = 65535;

struct TSymbolCell
{
    WideString font;
    uint32_t code = 0;
    bool operator==(const TSymbolCell &) const = default;
};

// "%.4x" (lower case) or decimal.
AnsiString FormatSymbolCode(uint32_t code, bool hex);
// False for a text that is not a number in the base.
bool ParseSymbolCode(const AnsiString &text, bool hex, uint32_t &code);
// The text in the other base when it holds a code of 32-65535; else the text as it is.
AnsiString RewriteSymbolCode(const AnsiString &text, bool fromHex, bool toHex);

struct TUnicodeBlockEntry
{
    int32_t block = 0; // kNoUnicodeBlock: the final "Specials" entry
    uint32_t firstCode = 0;
    uint32_t lastCode = 0;
};

// In code order, a block each time it differs from the previous code's; the codes in
// no block give one final "Specials" entry.
std::vector<TUnicodeBlockEntry> ListUnicodeBlocks(const std::vector<uint32_t> &codes);
AnsiString UnicodeBlockEntryName(const TUnicodeBlockEntry &entry);

class TInsertSymbolModel
{
public:
    explicit TInsertSymbolModel(THotKeyManager &keys);

    const std::vector<TSymbolCell> &Favorites() const { return favorites_; }
    std::vector<uint32_t> FavoriteCodes() const;
    std::vector<WideString> FavoriteFonts() const;
    // Appends the symbol unless it is a favourite already; its index either way.
    int32_t AddFavorite(const TSymbolCell &cell);
    // The index to select afterwards: the entry now at the same place, else the new
    // last one; -1 when no favourite is left.
    int32_t DeleteFavorite(int32_t index);

    // 0 when the symbol has none.
    THotKeyValue HotKeyOf(const TSymbolCell &cell) const;
    // "(None)" or the key's text.
    AnsiString HotKeyText(const TSymbolCell &cell) const;
    // The old entry goes; a key other than 0 is appended as a new one.
    void SetHotKey(const TSymbolCell &cell, THotKeyValue key);
    // What the hot key dialog calls the symbol.
    static AnsiString HotKeyItemName(const TSymbolCell &cell);

private:
    void StoreFavorites();

    THotKeyManager &keys_;
    std::vector<TSymbolCell> favorites_;
};
