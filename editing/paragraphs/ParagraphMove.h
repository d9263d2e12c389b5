#pragma once
// Moving the selected paragraphs up or down (ocMoveParagraphs), and the small paragraph
// routines other operations share.
#include "document/TOperationCode.h"

#include <cstdint>
#include <memory>

class TDoc;
class TCompoundFragment;

// The paragraphs a move would take: outside tables the selection or the caret's
// paragraph widened to whole paragraphs; in one table whole rows.
std::unique_ptr<TCompoundFragment> GetParagraphsToMove(TDoc &doc);
// direction: negative up, otherwise down.
void MoveParagraphs(TDoc &doc, int32_t direction);

// The selected paragraphs moved; Direction negative up, otherwise down.
struct TMoveParagraphsRequest
{
    static constexpr TOperationCode kCode = ocMoveParagraphs;
    int32_t Direction = 0;
};
// Moves paragraphs first..last before target, then puts the notes back in
// order.
void MoveParagraphBlock(TDoc &doc, int32_t first, int32_t last, int32_t target);
// Exchanges the special character at the offset in place for one of kind.
void ReplaceSpecialChar(TDoc &doc, int32_t par, int32_t offset, uint8_t kind);
