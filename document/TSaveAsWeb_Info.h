#pragma once
// What a document remembers of its last web-page export: the page's title, keywords and
// author. Until the export's form has run once for the document it holds the not-set
// marker (a title of one NUL character).
#include "platform/StringTypes.h"

struct TSaveAsWeb_Info
{
    WideString Title{u'\0'};
    WideString Keywords;
    WideString Author;

    bool IsSet() const { return Title != std::u16string_view(u"\0", 1); }
    bool operator==(const TSaveAsWeb_Info &) const = default;
};
