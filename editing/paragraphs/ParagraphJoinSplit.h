#pragma once
// Joining the selected paragraphs into one (ocJoinParagraphs) and splitting paragraphs
// at their displayed line ends (ocSplitParagraphs).
#include <cstdint>

class TDoc;

// Neighbours that are both non-blank are joined with exactly one space between
// them; blank paragraphs (separators only) stay as separators.
void JoinParagraphs(TDoc &doc, int32_t first, int32_t last);
void SplitParagraphs(TDoc &doc, int32_t first, int32_t last);
