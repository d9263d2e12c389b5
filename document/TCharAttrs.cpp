/*
 * Implements the character attribute record both as a complete format and as a patch, where
 * kUnsetCharAttr marks what is not given. The merge and difference functions walk all attributes
 * one by one and treat that marker as their special case. The program-wide defaults live in one
 * record that InitDefaultCharFormats overwrites in place, so references handed out earlier see the
 * new values.
 */
#include "document/TCharAttrs.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kUsEnglish = 0x0409;

struct DefaultCharFormats
{
    TCharAttrs Plain;
    TCharAttrs WithoutFont;
    TCharAttrs Bold;
    int32_t Font = 0;
};

// Everything not named below stays 0, including the font of Plain; the real default font goes into
// Bold and Font. The size of 24 half-points is 12 points.
DefaultCharFormats MakeDefaults(int32_t language, int32_t font)
{
    DefaultCharFormats d;
    std::fill(std::begin(d.Plain.Attr), std::end(d.Plain.Attr), 0);
    d.Plain[caSize] = 24;
    d.Plain[caUnderlineColor] = kAutoColor;
    d.Plain[caColor] = kAutoColor;
    d.Plain[caHighlight] = kAutoColor;
    d.Plain[caCharStyle] = -1;
    d.Plain[caScale] = 100;
    d.Plain[caLanguage] = language;
    // The copies are taken after Plain is complete, so they share its language and colours.
    d.WithoutFont = d.Plain;
    d.WithoutFont[caFont] = kUnsetCharAttr;
    d.WithoutFont[caSize] = kUnsetCharAttr;
    d.Bold = d.Plain;
    d.Bold[caFont] = font;
    d.Bold[caBold] = 1;
    d.Font = font;
    return d;
}

// A function-local static makes the defaults usable by code that runs before
// InitDefaultCharFormats.
DefaultCharFormats &Defaults()
{
    static DefaultCharFormats defaults = MakeDefaults(kUsEnglish, 0);
    return defaults;
}

bool IsSet(int32_t v)
{
    return v != kUnsetCharAttr;
}

} // namespace

void ClearCharAttrs(TCharAttrs &attrs)
{
    std::fill(std::begin(attrs.Attr), std::end(attrs.Attr), kUnsetCharAttr);
}

void SetDefaultCharAttrs(TCharAttrs &attrs)
{
    attrs = Defaults().Plain;
}

void SetDefaultCharAttrsWithFont(TCharAttrs &attrs)
{
    attrs = Defaults().Plain;
    attrs[caFont] = Defaults().Font;
}

bool CharAttrsEqual(const TCharAttrs &a, const TCharAttrs &b)
{
    return std::equal(std::begin(a.Attr), std::end(a.Attr), std::begin(b.Attr));
}

bool IsCharAttrsEmpty(const TCharAttrs &attrs)
{
    return std::none_of(std::begin(attrs.Attr), std::end(attrs.Attr), IsSet);
}

bool HasUnsetCharAttr(const TCharAttrs &attrs)
{
    return !std::all_of(std::begin(attrs.Attr), std::end(attrs.Attr), IsSet);
}

// An attribute unset in both records stays unset.
void FillUnsetCharAttrs(TCharAttrs &dest, const TCharAttrs &source)
{
    for (int n = 0; n < kCharAttrCount; ++n)
        if (!IsSet(dest[n]))
            dest[n] = source[n];
}

void OverlayCharAttrs(TCharAttrs &dest, const TCharAttrs &patch)
{
    for (int n = 0; n < kCharAttrCount; ++n)
        if (IsSet(patch[n]))
            dest[n] = patch[n];
}

// Called for one format after another, this gathers a span: an attribute that has become unset
// stays unset, even if later formats agree with each other.
void MarkDifferingCharAttrs(TCharAttrs &attrs, const TCharAttrs &other)
{
    for (int n = 0; n < kCharAttrCount; ++n)
        if (attrs[n] != other[n])
            attrs[n] = kUnsetCharAttr;
}

// For a record with no unset attributes, overlaying the result on the same reference gives the
// original back. With bold 1 and size 24 against bold 0 and size 24, bold alone stays.
void RemoveEqualCharAttrs(TCharAttrs &attrs, const TCharAttrs &reference)
{
    for (int n = 0; n < kCharAttrCount; ++n)
        if (attrs[n] == reference[n])
            attrs[n] = kUnsetCharAttr;
}

const TCharAttrs &DefaultCharAttrs()
{
    return Defaults().Plain;
}

const TCharAttrs &DefaultCharAttrsWithoutFont()
{
    return Defaults().WithoutFont;
}

const TCharAttrs &DefaultBoldCharAttrs()
{
    return Defaults().Bold;
}

int32_t DefaultFontHandle()
{
    return Defaults().Font;
}

int32_t FaceOfFont(int32_t font)
{
    return font == 0 ? DefaultFontHandle() : font;
}

// Replaces all the default records together, so the bold one and the font handle cannot disagree.
void InitDefaultCharFormats(int32_t language, int32_t defaultFont)
{
    Defaults() = MakeDefaults(language, defaultFont);
}
