#pragma once
// The character sets of the line-breaking rules, over plain paragraph text (where
// U+000B stands for a non-breaking space, U+000C a non-breaking hyphen and U+000F an
// optional hyphen).
#include "foundation/text/CharClasses.h"

#include <cstdint>

inline bool IsLayoutSpace(char16_t ch)
{
    if (ch < 0x80)
        return ch == 0x20 || ch == 0x0B;
    return ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200B) || ch == 0x202F ||
           ch == 0x205F || ch == 0x3000 || ch == 0xFEFF;
}

inline bool IsBreakableWhiteSpace(char16_t ch)
{
    return ch == 0x09 || IsLayoutSpace(ch);
}

inline bool IsNonBreakingWhiteSpace(char16_t ch)
{
    return ch == 0x0B || ch == 0xA0 || ch == 0x202F || ch == 0xFEFF;
}

// The non-breaking hyphen U+000C belongs to the set; callers that break after these
// leave it out.
inline bool IsBreakAfterChar(char16_t ch)
{
    return ch == 0x0C || ch == 0x0F || ch == 0x2D || ch == 0x2010 || ch == 0x2011 ||
           (ch >= 0x2013 && ch <= 0x2015);
}

inline bool IsIdeograph(char16_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x2FF0 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F);
}
