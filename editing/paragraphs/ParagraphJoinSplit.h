#pragma once
// Joining the selected paragraphs into one (ocJoinParagraphs) and splitting paragraphs
// at their displayed line ends (ocSplitParagraphs).
#include "document/TOperationCode.h"

#include <cstdint>

class TDoc;

// Neighbours that are both non-blank are joined with exactly one space between
// them; blank paragraphs (separators only) stay as separators.
void JoinParagraphs(TDoc &doc, int32_t first, int32_t last);
void SplitParagraphs(TDoc &doc, int32_t first, int32_t last);

// Paragraphs first..last joined into one.
struct TJoinParagraphsRequest
{
    static constexpr TOperationCode kCode = ocJoinParagraphs;
    int32_t First = 0;
    int32_t Last = 0;
};

// Paragraphs first..last split at their displayed line ends.
struct TSplitParagraphsRequest
{
    static constexpr TOperationCode kCode = ocSplitParagraphs;
    int32_t First = 0;
    int32_t Last = 0;
};
