/*
 * Offers the document's bookmark names in a browse list and goes to the one picked. Field
 * positions are brought up to date before the names are gathered.
 */
#include "app/ShowBookmarksCommand.h"

#include "app/TMainForm.h"
#include "document/DocumentFields.h"
#include "document/TDoc.h"
#include "editing/BookmarkOperations.h"
#include "forms/TBrowseStrListForm.h"
#include "services/TDocDispatcher.h"

namespace {
constexpr TPoint kCentredOnMainWindow{INT32_MIN, 0};
}

void ShowBookmarks(TDoc &doc)
{
    ShowBookmarks(doc, kCentredOnMainWindow);
}

void ShowBookmarks(TDoc &doc, TPoint at)
{
    UpdateFieldPositions(doc);
    std::vector<WideString> names;
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        names.push_back(entry.Name);
    // The callback holds its own copy of the names, so it does not depend on this call's local
    // list.
    ShowBrowseList(
        names, at,
        [names](int32_t index) {
            if (TDoc *active = GetActiveDocument())
                GoToBookmark(*active, names[size_t(index)], false, kNoHandle);
        },
        GetMainForm());
}
