#pragma once
// What the Styles page lists and which style is current: every style's name with its
// index, sorted by name; the style the document remembers for the page, else the caret
// paragraph's style (none when the selection's paragraphs have mixed styles or only table
// row ends are selected). A style taken from the caret is scrolled into view.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

struct TStyleLine
{
    WideString name;
    int32_t style = -1; // index in the document's style list
    bool operator==(const TStyleLine &) const = default;
};

struct TStylesPageChoice
{
    std::vector<TStyleLine> lines;
    int32_t current = -1; // line, -1: none
    bool fromCaret = false;
    int32_t top = 0;
};

TStylesPageChoice ChooseStylesPageItems(const TDoc &doc, int32_t top, int32_t rows);
