#pragma once
// Comparison of UTF-16 strings by code unit, as the stored sort orders and binary searches
// expect, and its case-blind variant. Both return <0, 0 or >0.
#include <string_view>

namespace platform {

// Code unit by code unit, so a surrogate pair sorts before U+E000..U+FFFF; a string sorts
// before every longer string it begins.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);

// The same order after Unicode simple case folding of every code point (surrogate pairs
// included): "Σ", "σ" and "ς" are equal, while "ß" and "ss" are not, since that needs
// full folding, which changes lengths.
int CompareIgnoreCase(std::u16string_view a, std::u16string_view b);

// Whether the two are the same text but for case, in the sense of CompareIgnoreCase: names
// of files, fonts, styles and bookmarks are matched this way.
inline bool EqualIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    return CompareIgnoreCase(a, b) == 0;
}

inline bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The case-blind order for sorted containers of names.
struct IgnoreCaseLess
{
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return CompareIgnoreCase(a, b) < 0;
    }
};

} // namespace platform
