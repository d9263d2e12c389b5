#pragma once
// One paragraph style of a document's style list: formats applied on top of its base
// style, the style that follows it on Enter, an optional hot key, and the built-in id that
// recognises the styles every word processor knows in any language.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/text/BuiltInStyleNames.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TStyleList;

constexpr TBuiltInStyleId kUserStyleId = -1;

// The built-in ids the style code itself tells apart.
enum : TBuiltInStyleId
{
    bsNormal = 0,
    bsHeading1 = 1, // to Heading 9 = 9
    bsIndex1 = 10,  // to Index 9 = 18
    bsToc1 = 19,    // to TOC 9 = 27
    bsNormalIndent = 28,
    bsFootnoteText = 29,
    bsHeader = 31,
    bsFooter = 32,
    bsIndexHeading = 33,
    bsEndnoteText = 43,
    bsMacroText = 45,
    bsToaHeading = 46,
    bsTocTitle = 91,
};

// Byte 0 the first stroke's shift state, byte 1 its virtual key, byte 2 a chord's second
// key; 0 is no key.
using THotKeyValue = uint32_t;

class TStyle
{
public:
    // A user style with unset formats, next style its future index in list, no base.
    explicit TStyle(TStyleList *list);
    // A copy of source owned by list.
    TStyle(TStyleList *list, const TStyle &source);
    TStyle(const TStyle &) = delete;
    TStyle &operator=(const TStyle &) = delete;

    // Copies everything but the owner and the file numbers.
    void Assign(const TStyle &source);

    bool IsHeading() const;
    bool HasList() const;
    // The RTF writer writes these built-in names in lower case.
    bool HasLowerCaseRtfName() const;

    TStyleList *Owner;
    int32_t FileStyleNumber = -1; // number in the file being read
    TBuiltInStyleId BuiltInId = kUserStyleId;
    WideString Name;        // canonical for built-in styles
    WideString DisplayName; // localized for built-in styles, else Name
    int32_t Base = -1;
    int32_t Next; // own index = the same style
    THotKeyValue HotKey = 0;
    TCharAttrs CharAttrs;
    // Its style field holds the style's own index; outline level and list reference
    // belong to this style alone and are not inherited.
    TParAttrs ParAttrs;
    int32_t FileNumber = -1; // scratch number of the file readers
};
