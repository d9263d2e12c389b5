#pragma once
// The 23 character attributes. The record doubles as a patch: an attribute holding
// kUnsetCharAttr is not given (in a patch) or mixed (in a format gathered over a span).
// Attribute n is also the number of the inline code that sets it in paragraph text.
#include "foundation/colors/HighlightColors.h"

#include <cstdint>

constexpr int32_t kUnsetCharAttr = INT32_MIN; // 0x80000000
// The automatic colour as the signed 32-bit fields of records hold it.
constexpr int32_t kAutoColor = static_cast<int32_t>(kAutomaticColor);
constexpr int kCharAttrCount = 23;

enum TCharAttr : int
{
    caFont = 0, // ObjectHandle of the font's registry entry
    caSize,     // half-points
    caBold,
    caItalic,
    caStrike,
    caDoubleStrike,
    caUnderline,      // 0 none, other values the underline kinds
    caUnderlineColor, // RGB or kAutoColor
    caCharStyle,      // style number, -1 none
    caSmallCaps,
    caAllCaps,
    caShadow,
    caOutline,
    caEmboss,
    caEngrave,
    caColor,       // RGB or kAutoColor
    caHighlight,   // RGB or kAutoColor (none)
    caVerticalPos, // 0 normal, 1 superscript, 2 subscript
    caScale,       // percent
    caSpacing,     // twips
    caRaise,       // points, positive raises
    caKerning,     // half-points
    caLanguage,    // Windows language identifier
};

struct TCharAttrs
{
    int32_t Attr[kCharAttrCount];

    int32_t &operator[](int n) { return Attr[n]; }
    int32_t operator[](int n) const { return Attr[n]; }
};
static_assert(sizeof(TCharAttrs) == kCharAttrCount * 4);

void ClearCharAttrs(TCharAttrs &attrs);
void SetDefaultCharAttrs(TCharAttrs &attrs);
void SetDefaultCharAttrsWithFont(TCharAttrs &attrs);
bool CharAttrsEqual(const TCharAttrs &a, const TCharAttrs &b);
bool IsCharAttrsEmpty(const TCharAttrs &attrs);
bool HasUnsetCharAttr(const TCharAttrs &attrs);
// Every unset attribute of dest takes source's value.
void FillUnsetCharAttrs(TCharAttrs &dest, const TCharAttrs &source);
// Every set attribute of patch replaces dest's.
void OverlayCharAttrs(TCharAttrs &dest, const TCharAttrs &patch);
// Every attribute differing from other's becomes unset.
void MarkDifferingCharAttrs(TCharAttrs &attrs, const TCharAttrs &other);
// Every attribute equal to reference's becomes unset, keeping only the differences.
void RemoveEqualCharAttrs(TCharAttrs &attrs, const TCharAttrs &reference);

// Program-wide records. Until the document unit's start-up calls
// InitDefaultCharFormats they hold US English and no font.
const TCharAttrs &DefaultCharAttrs();
// The default with font and size unset; style formats are written against it.
const TCharAttrs &DefaultCharAttrsWithoutFont();
// The default with the default font and bold, for picture placeholder text.
const TCharAttrs &DefaultBoldCharAttrs();
int32_t DefaultFontHandle();
// The face a font attribute stands for: 0 names none, and such text is in the default font.
int32_t FaceOfFont(int32_t font);
void InitDefaultCharFormats(int32_t language, int32_t defaultFont);
