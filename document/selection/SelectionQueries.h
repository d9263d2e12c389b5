#pragma once
// What commands, dialogs and the document window ask of a document's selection.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

// The answer of SelectionStory when the ranges start in different stories.
constexpr uint8_t kMixedStories = 255;

bool HasSelection(const TDoc &doc);
bool HasSingleRangeSelection(const TDoc &doc);
TTextPos SelectionStartOrCaret(const TDoc &doc);
bool IsPosInSelection(const TDoc &doc, const TTextPos &pos);
// Every selected paragraph (or the caret's) is in a table, and the selection's ends lie
// in one table.
bool IsSelectionInOneTable(const TDoc &doc);
bool IsFragmentInOneTable(const TDoc &doc, const TCompoundFragment &fragment);
bool IsSelectionEmptyAsCells(const TDoc &doc);
bool IsTableRowEndSelected(const TDoc &doc);
uint8_t SelectionStory(const TDoc &doc);
bool IsParFullySelected(const TDoc &doc, int32_t par);
// One character, the object placeholder.
bool IsSingleObjectRange(const TDoc &doc, const TTextRange &range);
bool IsSingleObjectSelected(const TDoc &doc);
bool IsShapeSelected(const TDoc &doc, ObjectHandle shape);
bool RangesHaveHeading(const TDoc &doc, const TCompoundFragment &fragment);
bool SelectionHasHeading(const TDoc &doc);
bool RangeCutsTableRow(const TDoc &doc, const TTextRange &range);
bool IsWholeWordRange(const TDoc &doc, const TTextRange &range);
bool AreWholeWordRanges(const TDoc &doc, const TCompoundFragment &fragment);
bool RangeHasControlChars(const TDoc &doc, const TTextRange &range);
