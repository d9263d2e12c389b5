#pragma once
// A forward walk over the codes of a paragraph buffer that take no character position
// (attribute and field codes), each with the number of characters before it.
#include "document/TInlineCode.h"

#include <type_traits>

// Calls onCode(item, offset) per such code. A callback that returns bool may delete the
// code it was given and return true; the walk then goes on from where the code stood.
template <class OnCode> void WalkPositionlessCodes(const TMemory &text, OnCode &&onCode)
{
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode || IsCharCode(item.Code)) {
            offset += item.IsCode ? 1 : item.Bytes / 2;
            continue;
        }
        if constexpr (std::is_same_v<decltype(onCode(item, offset)), bool>) {
            if (onCode(item, offset))
                pos = item.Pos;
        } else {
            onCode(item, offset);
        }
    }
}
