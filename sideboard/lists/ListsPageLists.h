#pragma once
// What the Lists page lists: every list of the document that passes the type filter, in
// the order paragraphs first use them (all stories), then the lists that only styles
// define; each with how it is used.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TAutoList;
class TDoc;

// "LstManType": 0 simple bulleted, 1 simple numbered, 2 outline lists, 3 lists of all types.
constexpr int32_t kAllListTypes = 3;

struct TPageList
{
    ObjectHandle list = kNoHandle;
    bool usedDirectly = false; // a paragraph refers to it itself
    bool usedByStyle = false;  // a paragraph refers to it through its style
    WideString firstStyle;     // the first such style
    bool operator==(const TPageList &) const = default;
};

bool ListMatchesTypeFilter(const TAutoList &list, int32_t filter);
std::vector<TPageList> CollectPageLists(const TDoc &doc, int32_t filter);

// The line of the document's remembered list, else of the caret paragraph's list; a list
// taken from the caret moves the top (rows × columns) to show it.
int32_t ChooseListsPageCurrent(const TDoc &doc, const std::vector<TPageList> &lists, int32_t &top,
                               int32_t rows, int32_t columns);

// The first row of a list box of rows × columns (0 columns: one column) that shows the
// index, moved in whole columns.
int32_t ListBoxTopToShow(int32_t top, int32_t index, int32_t rows, int32_t columns);
