#pragma once
// The description of a style that the style dialogs and the Styles page show: its base
// style's name and a plus sign, its formatting, then its hot key.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TStyleList;

// nameBase: begin with the base style (and describe the default font and size when the
// style has no base). doc, when given, names the style's list.
AnsiString StyleDescription(const TStyleList &styles, int32_t index, bool nameBase,
                            const TDoc *doc);
