#pragma once
// Replacing a range: the range is deleted and the new text inserted in the
// format of the first replaced character, inside one field fix-up.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "foundation/TMemory.h"

#include <cstdint>

class TDoc;

// text: plain input text (TextInsertion.h). Flags go to the deletion without
// 0x40 and to the insertion as they are; bit 2 keeps the selection the
// insertion set.
void ReplaceRangeWithText(TDoc &doc, TTextPos start, TTextPos end, const TMemory &text,
                          int32_t flags);
// Start..End replaced with plain input text; no Text reads as empty.
struct TReplaceRangeWithTextRequest
{
    static constexpr TOperationCode kCode = ocReplaceRangeWithText;
    TTextPos Start{};
    TTextPos End{};
    const TMemory *Text = nullptr;
    int32_t Flags = 0;
};
// text: fragment text with parEnds paragraph ends.
void ReplaceRangeWithFragment(TDoc &doc, TTextPos start, TTextPos end, const TMemory &text,
                              int32_t parEnds, int32_t flags);
