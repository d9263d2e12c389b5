/*
 * Puts a list kind into words; values other than 0 and 1 read as outline.
 */
#include "sideboard/lists/ListKinds.h"

WideString ListKindName(int32_t kind)
{
    switch (kind) {
    case lkSimpleBulleted:
        return u"simple bulleted";
    case lkSimpleNumbered:
        return u"simple numbered";
    default:
        return u"outline";
    }
}
