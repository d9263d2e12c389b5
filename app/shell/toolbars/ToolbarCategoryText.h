#pragma once
// The name a toolbar's category window shows under its open pop-up: the type's catalogue
// name, or, outside customize mode with an active document, for some context toolbars a
// text with the counts of what the selection holds ("Pictures (3)").
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

struct TCategoryCounts
{
    bool apply = false; // an active document and not customising
    int32_t hyperlinks = 0;
    int32_t pictures = 0;
    int32_t horizontalLines = 0;
    int32_t footnotes = 0;
    int32_t endnotes = 0;
    int32_t dropCaps = 0;
    bool outlineList = false; // the current list has several levels
};

// Line breaks inside the text are "\r".
AnsiString ToolbarCategoryText(int type, const TCategoryCounts &counts);
// The counts of the document's selection, as far as the program counts them.
TCategoryCounts GatherCategoryCounts(TDoc *active, bool customizing);
