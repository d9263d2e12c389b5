#pragma once
// The word builders behind NumberWords.h, one set per language. Each takes a number from
// 0 up to its language's limit and returns lower-case words.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

namespace numberwords {

AnsiString EnglishCardinal(int32_t n);
AnsiString EnglishOrdinal(int32_t n);

inline constexpr int32_t kGermanLimit = 1000000;
AnsiString GermanCardinal(int32_t n);
AnsiString GermanOrdinal(int32_t n);

inline constexpr int32_t kSpanishLimit = 1000000;
AnsiString SpanishCardinal(int32_t n);

inline constexpr int32_t kFrenchLimit = 1000000;
AnsiString FrenchCardinal(int32_t n);
AnsiString FrenchOrdinal(int32_t n);

// Replaces the ending of text when text has it; reports whether it did.
inline bool ReplaceEnding(AnsiString &text, std::string_view ending, std::string_view replacement)
{
    if (!text.ends_with(ending))
        return false;
    text.replace(text.size() - ending.size(), ending.size(), replacement);
    return true;
}

// head and tail joined by one space; either may be empty.
inline AnsiString JoinWords(AnsiString head, std::string_view tail)
{
    if (!head.empty() && !tail.empty())
        head += ' ';
    head += tail;
    return head;
}

} // namespace numberwords
