#pragma once
// A format to search for or to give found text: character and paragraph attributes that
// must match (or be applied) and a style name. Unset attributes take no part.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "platform/StringTypes.h"

struct TFindFormat
{
    TCharAttrs Chars;
    TParAttrs Pars;
    WideString StyleName;

    TFindFormat() { Clear(); }
    void Clear();
    bool IsEmpty() const;
    // A paragraph attribute or a style name: the default pattern then takes whole paragraphs.
    bool HasParagraphPart() const;
    bool operator==(const TFindFormat &other) const;
};
