#pragma once
// Sorting paragraphs (ocSortParagraphs): the text outside tables and each table cell's
// paragraphs are sorted as separate blocks.
#include <cstdint>

class TDoc;

// option: 1 sorts descending. True when at least one block was sorted.
bool SortParagraphs(TDoc &doc, int32_t first, int32_t last, uint8_t option);
