#pragma once
// The symbol encoding of symbol fonts: documents store their characters as the codes
// 0x20-0xFF (or 0xF020-0xF0FF). A symbol font whose cmap is Unicode and that has no
// byte table of its own draws them through the Unicode characters they stand for.
#include <cstdint>

namespace platform {

// The Unicode character of a symbol-encoded code, 0 for a code the encoding leaves
// undefined or outside 0x20-0xFF and 0xF020-0xF0FF.
char32_t SymbolToUnicode(char32_t code);

// A code of the symbol fonts' private range U+F000-U+F0FF as the byte code documents
// store; any other character as it is.
constexpr char16_t SymbolAreaToByteCode(char16_t c)
{
    constexpr char16_t kFirst = 0xF000;
    constexpr char16_t kLast = 0xF0FF;
    return c >= kFirst && c <= kLast ? static_cast<char16_t>(c - kFirst) : c;
}

} // namespace platform
