/*
 * Gathers the lists a document uses and decides which entry is current and how far the list box is
 * scrolled. Paragraphs are scanned before styles, so the order of the entries follows first use in
 * the text. Entries are matched by list handle, and the lists found only through styles keep both
 * usage flags false.
 */
#include "sideboard/lists/ListsPageLists.h"

#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "sideboard/board/BoardMemories.h"

#include <algorithm>

namespace {

ObjectHandle ListOf(const TParAttrs &attrs)
{
    // An unset attribute has its own marker value, which must not be taken for a handle.
    const int32_t list = attrs.List;
    return list == kUnsetParAttr ? kNoHandle : static_cast<ObjectHandle>(list);
}

TPageList *Collected(std::vector<TPageList> &lists, ObjectHandle list)
{
    auto found = std::find_if(lists.begin(), lists.end(),
                              [list](const TPageList &entry) { return entry.list == list; });
    return found == lists.end() ? nullptr : &*found;
}

// The list once in the collection when it passes the filter; null when it does not.
TPageList *Add(const TDoc &doc, std::vector<TPageList> &lists, ObjectHandle list, int32_t filter)
{
    const TAutoList *object = list == kNoHandle ? nullptr : doc.List(list);
    if (object == nullptr || !ListMatchesTypeFilter(*object, filter))
        return nullptr;
    if (TPageList *entry = Collected(lists, list))
        return entry;
    // The returned pointer is good only until the next insertion, as the vector may move its
    // entries; the callers use it before adding another.
    lists.push_back(TPageList{list, false, false, {}});
    return &lists.back();
}

} // namespace

bool ListMatchesTypeFilter(const TAutoList &list, int32_t filter)
{
    return filter == kAllListTypes || list.Kind() == filter;
}

std::vector<TPageList> CollectPageLists(const TDoc &doc, int32_t filter)
{
    std::vector<TPageList> lists;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        TPageList *entry = Add(doc, lists, ListOf(par.Attrs()), filter);
        if (entry == nullptr)
            continue;
        const TStyle *style = par.GetStyle();
        if (style != nullptr && style->HasList()) {
            // The name is stored before the flag is set, so later paragraphs leave the first
            // style's name in place.
            if (!entry->usedByStyle)
                entry->firstStyle = style->Name;
            entry->usedByStyle = true;
        } else {
            entry->usedDirectly = true;
        }
    }
    const TStyleList &styles = doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i)
        if (styles[i].HasList())
            Add(doc, lists, ListOf(styles[i].ParAttrs), filter);
    return lists;
}

int32_t ChooseListsPageCurrent(const TDoc &doc, const std::vector<TPageList> &lists, int32_t &top,
                               int32_t rows, int32_t columns)
{
    const auto lineOf = [&lists](ObjectHandle list) {
        for (size_t i = 0; i < lists.size(); ++i)
            if (list != kNoHandle && lists[i].list == list)
                return static_cast<int32_t>(i);
        return -1;
    };
    // The remembered list is compared as an object, not as a handle. When it is found, top stays
    // as it was; only the caret's list scrolls the box.
    const TAutoList *remembered = BoardMemoriesOf(doc).list;
    for (size_t i = 0; i < lists.size() && remembered != nullptr; ++i)
        if (doc.List(lists[i].list) == remembered)
            return static_cast<int32_t>(i);
    const int32_t caretLine = lineOf(ListOf(doc.ParagraphAt(doc.Caret.Par)->Attrs()));
    if (caretLine >= 0)
        top = ListBoxTopToShow(top, caretLine, rows, columns);
    return caretLine;
}

int32_t ListBoxTopToShow(int32_t top, int32_t index, int32_t rows, int32_t columns)
{
    // In a multi-column box the top moves by whole columns of rows entries; in a single column it
    // moves by one entry.
    const int32_t step = columns == 0 ? 1 : rows;
    const int32_t page = columns == 0 ? rows : columns * rows;
    if (step <= 0 || page <= 0)
        return top;
    // Scrolling back lands on the start of the index's column: with 3 rows, index 4 gives top 3.
    if (top > index)
        return index - index % step;
    if (index >= top + page) {
        const int32_t first = index - page + 1;
        // Rounding up to a column start keeps the index inside the page. With 3 rows, 2 columns,
        // top 0 and index 7, first is 7 - 6 + 1 = 2, which rounds up to 3, so entries 3 to 8 show.
        return (first + step - 1) / step * step;
    }
    return top;
}
