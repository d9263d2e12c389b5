#pragma once
// Whole-paragraph ranges of the paragraphs that share a property (a list, a style), as the
// side pages select them. A paragraph that ends a table cell whose other paragraphs lack
// the property stops before the cell mark, so that selecting it does not take the cell.
#include "document/TTextPos.h"

#include <cstdint>
#include <functional>

class TCompoundFragment;
class TDoc;

// Whether paragraph par of the document has the property.
using TParagraphTest = std::function<bool(int32_t par)>;

// The ranges of the paragraphs of scope that pass; their number.
int32_t CollectParagraphRanges(TDoc &doc, const TTextRange &scope, const TParagraphTest &passes,
                               TCompoundFragment &fragment);

// Makes the ranges the selection (ending a hover preview first, expanding collapsed
// headings that hide them).
void SelectParagraphRanges(TDoc &doc, TCompoundFragment &fragment);
