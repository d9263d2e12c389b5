#pragma once
// The one apostrophe rule of word splitting: which characters serve as an apostrophe,
// and the languages in which an apostrophe ends a word.
#include <cstdint>

// Straight, grave, acute and typographic single quotes.
inline bool IsApostropheLike(char16_t ch)
{
    return ch == u'\'' || ch == u'`' || ch == 0x00B4 || ch == 0x2018 || ch == 0x2019;
}

// In French and Italian an apostrophe ends a word ("l'homme" is two words); elsewhere
// it belongs to the word.
inline bool ApostropheSeparatesWords(int32_t language)
{
    constexpr int32_t kPrimaryMask = 0x3FF, kFrench = 0x0C, kItalian = 0x10;
    const int32_t primary = language & kPrimaryMask;
    return primary == kFrench || primary == kItalian;
}
