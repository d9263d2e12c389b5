#pragma once
// How an incoming character maps onto the model's special-character placeholders. Inline:
// readers ask it of every character they read.
#include "document/TInlineCode.h"
#include "platform/StringTypes.h"

// The TSpecialChar kind of an incoming character; 0 when it is not special.
inline int SpecialCharKind(WideChar ch)
{
    switch (ch) {
    case 0x0009:
        return scTab;
    case 0x000B:
        return scLineBreak;
    case 0x000C:
        return scPageBreak;
    case 0x000F:
        return scColumnBreak;
    case 0x0010:
    case 0x2011:
        return scNonBreakingHyphen;
    case 0x001F:
    case 0x00AD:
        return scOptionalHyphen;
    case 0x00A0:
        return scNonBreakingSpace;
    default:
        return 0;
    }
}
