#pragma once
// The program-wide paragraph-format clipboard: a copied paragraph format with the name of
// its style, kept for pasting the format onto other paragraphs.
#include "document/TParAttrs.h"
#include "foundation/TMemory.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

struct TParFormatClipboard
{
    TParAttrs ParAttrs;
    // Further paragraph settings; unset (their width's marker) after a plain copy.
    int16_t Setting16;
    int8_t Settings8[4];
    int32_t Setting32;
    WideString StyleName;
    std::unique_ptr<TMemory> Codes; // companion inline codes, made on first copy
    bool Filled = false;
};

TParFormatClipboard &ParFormatClipboard();
void CopyParFormatToClipboard(const TParAttrs &parAttrs, const WideString &styleName);
