#pragma once
// What tells measured fonts apart. A font is made for a character format (the 23
// attributes of the character format record) and a height; the key keeps the whole
// record with the size replaced by the height, but only the face, the height, bold,
// italic and the horizontal scale decide whether two keys are equal: colour, underline
// and the other attributes are drawn, not measured.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

constexpr int kFontKeyAttrCount = 23;

// Numbers of the attributes in the character format record.
constexpr int kFontAttrFace = 0; // the font registry's handle of the face
constexpr int kFontAttrSize = 1;
constexpr int kFontAttrBold = 2;
constexpr int kFontAttrItalic = 3;
constexpr int kFontAttrScale = 18; // horizontal scale, percent

using FontAttrs = std::span<const int32_t, kFontKeyAttrCount>;
using FontKey = std::array<int32_t, kFontKeyAttrCount>;

inline FontKey MakeFontKey(FontAttrs attrs, int32_t height)
{
    FontKey key;
    std::copy(attrs.begin(), attrs.end(), key.begin());
    key[kFontAttrSize] = height;
    return key;
}

inline bool FontKeyMatches(const FontKey &key, FontAttrs attrs, int32_t height)
{
    return key[kFontAttrFace] == attrs[kFontAttrFace] && key[kFontAttrSize] == height &&
           key[kFontAttrBold] == attrs[kFontAttrBold] &&
           key[kFontAttrItalic] == attrs[kFontAttrItalic] &&
           key[kFontAttrScale] == attrs[kFontAttrScale];
}
