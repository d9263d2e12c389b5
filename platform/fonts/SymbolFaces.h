#pragma once
// The classic symbol faces documents name for bullets, check boxes and signs. A document
// keeps such a character as a code of the face's own 8-bit set (0x20-0xFF, or
// 0xF020-0xF0FF where symbol fonts keep their glyphs), not as the character it shows; a
// font that does not carry the set draws the Unicode character the code stands for.
#include <cstdint>
#include <string_view>

namespace platform {

enum class SymbolSet : uint8_t
{
    None,
    Symbol,
    Wingdings,
    Wingdings2,
    Wingdings3,
    Webdings,
    Dingbats, // also named Monotype Sorts and Zapf Dingbats
};

// Whether the code lies where symbol sets keep their codes: 0x20-0xFF and 0xF020-0xF0FF.
bool IsSymbolCode(char32_t code);

// The set of a classic symbol face by its name (case-insensitive); None for other faces.
SymbolSet SymbolSetOfFace(std::u16string_view face);

// The Unicode character a code of the set stands for; 0 when the set leaves the code
// undefined or the code lies outside 0x20-0xFF and 0xF020-0xF0FF.
char32_t SymbolSetCharacter(SymbolSet set, char32_t code);

} // namespace platform
