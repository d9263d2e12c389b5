/*
 * Stores the refusal in two fields together; a refusing level beside a nonzero list does not
 * count.
 */
#include "document/StyleListRefusal.h"

bool RefusesStyleList(const TParAttrs &attrs)
{
    return attrs.List == 0 && attrs.ListLevel == kStyleListRefused;
}

void RefuseStyleList(TParAttrs &attrs)
{
    attrs.List = 0;
    attrs.ListLevel = kStyleListRefused;
}
