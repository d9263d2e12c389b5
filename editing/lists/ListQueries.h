#pragma once
// What commands, the list operations and the list dialogs ask about a document's lists:
// their paragraphs, the format common to each level, whether the selection covers a
// list, and which earlier or later list a list's paragraphs could join.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;
class TCompoundFragment;

// Scopes of ListParagraphs.
enum TListScope : uint8_t
{
    lsBodyAndNotes = 0,
    lsHeadersFooters = 3,
    lsWholeDocument = 0xFF,
};

// Any level, for IsListFullySelected.
constexpr int32_t kAnyListLevel = INT32_MIN;

// The indexes of the paragraphs that refer to list, in document order.
std::vector<int32_t> ListParagraphs(const TDoc &doc, ObjectHandle list, uint8_t scope);
// The same as one whole-paragraph range each; an empty fragment when there is none.
std::unique_ptr<TCompoundFragment> GetListParagraphs(const TDoc &doc, ObjectHandle list,
                                                     uint8_t scope);
// Per level, the paragraph fields and the paragraph-end character attributes every
// paragraph of that level shares; the rest unset. Style, list and level are always unset.
void GetListCommonFormat(TDoc &doc, ObjectHandle list, TParAttrs (&pars)[9],
                         TCharAttrs (&chars)[9]);
bool IsListFullySelected(const TDoc &doc, ObjectHandle list, int32_t level);
bool IsListUsedByStyle(const TDoc &doc, ObjectHandle list);
bool InSameList(const TDoc &doc, int32_t first, int32_t second);
// A list of the document, defined like list and used by no style, that paragraphs of
// fragment (the selection when empty) could join: near them in their story.
ObjectHandle FindJoinableList(TDoc &doc, ObjectHandle list, const TCompoundFragment *fragment);
