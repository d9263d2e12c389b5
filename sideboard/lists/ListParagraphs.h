#pragma once
// The paragraphs of one list as the Lists page selects and previews them.
#include "foundation/HandleTable.h"

#include <memory>

class TAutoList;
class TCompoundFragment;
class TDoc;

// A copy of the list whose levels take the first-line and left indents that all the
// list's paragraphs of that level share, so that a preview or the dialog shows the
// indents the text really has.
std::unique_ptr<TAutoList> ListWithUsedIndents(TDoc &doc, ObjectHandle list);

// A whole-paragraph range for every paragraph of the list in the header or footer being
// edited, else in the main text. A paragraph that ends a table cell whose other paragraphs
// leave the list stops before the cell mark. False when there is none.
bool CollectListParagraphs(TDoc &doc, ObjectHandle list, TCompoundFragment &fragment);

// Makes them the selection, the caret at the start of the first; false when there is none.
bool SelectListInDocument(TDoc &doc, ObjectHandle list);
