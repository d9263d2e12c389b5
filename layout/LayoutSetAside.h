#pragma once
// A complete layout kept while a temporary view (an export's draft view) lays the
// document out anew, so that leaving the view puts it back instead of paginating the
// whole document again. It comes back only when the document still matches it. The
// temporary view gets copies of the lines to start from.
#include "document/TPar.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class TDoc;
class TPage;

class LayoutSetAside
{
public:
    LayoutSetAside() = default;
    LayoutSetAside(const LayoutSetAside &) = delete;
    LayoutSetAside &operator=(const LayoutSetAside &) = delete;
    // Lines first: releasing a line clears its slot in the box that still holds it.
    ~LayoutSetAside();

    std::vector<TPar *> Paragraphs;
    std::vector<TParLayoutAside> Lines;
    std::vector<TPage *> Pages;
    // What pagination writes into the document and the kept lines were measured with.
    std::vector<WideString> FieldMarks;
    std::array<int32_t, 3> FieldStatistics{};
};

// False, changing nothing, unless the document's layout is complete, no pagination is
// pending, no header or footer is being edited, the list labels are current and no shape
// floats (placed shapes point into the pages).
bool SetLayoutAside(TDoc &doc);
// See LayoutRebuild::TakeLayoutBack.
bool TakeLayoutBack(TDoc &doc, bool putBack);
