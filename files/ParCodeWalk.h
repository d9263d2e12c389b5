#pragma once
// Visits the inline codes of a paragraph in text order, with the character offset each
// stands at.
#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <cstdint>

// visit(code, value, offset)
template <typename Visit> void ForEachInlineCode(const TPar &par, Visit visit)
{
    const TMemory &text = par.Text();
    int32_t offset = 0;
    for (int32_t pos = 0; pos + 1 < text.Size();) {
        if (!IsCodeAt(text, pos)) {
            ++offset;
            pos += 2;
            continue;
        }
        uint8_t code = CodeAt(text, pos);
        visit(code, CodeValueAt(text, pos), offset);
        offset += IsCharCode(code) ? 1 : 0;
        pos += kInlineCodeSize;
    }
}
