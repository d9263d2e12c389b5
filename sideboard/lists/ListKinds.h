#pragma once
// The three kinds of list formats the gallery, the dialog and the Lists page group lists by,
// numbered as TAutoList::Kind answers.
#include "platform/StringTypes.h"

#include <cstdint>

enum TListKind : int32_t
{
    lkSimpleBulleted = 0,
    lkSimpleNumbered = 1,
    lkOutline = 2,
};
constexpr int32_t kListKindCount = 3;

// "simple bulleted", "simple numbered" or "outline".
WideString ListKindName(int32_t kind);
