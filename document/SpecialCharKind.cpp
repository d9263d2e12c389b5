/*
 * Translates a character by a plain switch; 0x0010 and 0x2011 share one kind, as do 0x001F and
 * 0x00AD, and an ordinary letter gives 0.
 */
#include "document/SpecialCharKind.h"

#include "document/TInlineCode.h"

int SpecialCharKind(WideChar ch)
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
