#pragma once
// Normalisation of selection ranges against paragraph ends, table cells and rows, and the
// range algebra of the selection: splitting at cells, inverting, widening to cells.
#include "document/TTextPos.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

// Clamps, orders and moves ends off paragraph boundaries; with flag 1 an end at offset 0
// of a table paragraph stays there.
void NormalizeRangeEnds(const TDoc &doc, TTextPos &start, TTextPos &end, int flag);
// Whole cells for ranges reaching a cell's end, sorted and merged, and neighbours that
// meet at a paragraph boundary joined where the table rules allow.
void NormalizeRanges(const TDoc &doc, TCompoundFragment &fragment);
// Widens ranges that cross cells to the block of cells between their ends, or to whole
// rows where they leave the table (or when forceRows, sfCrossCellRows).
void ExtendRangesToCells(const TDoc &doc, TCompoundFragment &fragment, bool forceRows);
// Every table cell a range covers becomes a range of its own.
void SplitRangesAtCells(const TDoc &doc, TCompoundFragment &fragment);
// What of enclosing the fragment does not cover, split at cells and normalised.
void InvertRanges(const TDoc &doc, TCompoundFragment &fragment, const TTextRange &enclosing);
