#pragma once
// Style lists for the style dialog tests: each style with its name, built-in id and base,
// and no formats of its own.
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"

#include <memory>

struct TPlainStyle
{
    const char16_t *Name;
    TBuiltInStyleId Id;
    int32_t Base;
};

// Replaces the styles of target.
inline void AssignPlainStyles(TStyleList &target, std::initializer_list<TPlainStyle> styles)
{
    TStyleList built;
    for (const TPlainStyle &plain : styles) {
        auto style = std::make_unique<TStyle>(&built);
        style->Name = style->DisplayName = plain.Name;
        style->BuiltInId = plain.Id;
        style->Base = plain.Base;
        ClearCharAttrs(style->CharAttrs);
        ClearParAttrs(style->ParAttrs);
        built.AddStyle(std::move(style));
    }
    target.Assign(built);
}
