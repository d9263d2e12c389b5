/*
 * Copies the bookmark names for the browse list, whose callback looks up the active document anew
 * when a name is chosen.
 */
#include "app/commands/insert/ShowBookmarksCommand.h"

#include "app/shell/TMainForm.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "editing/fields/BookmarkOperations.h"
#include "forms/TBrowseStrListForm.h"
#include "services/dispatcher/TDocDispatcher.h"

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
    ShowBrowseList(
        names, at,
        [names](int32_t index) {
            // The document is not captured: the choice goes to whichever is active by then, or
            // nowhere when none is.
            if (TDoc *active = GetActiveDocument())
                GoToBookmark(*active, names[size_t(index)], false, kNoHandle);
        },
        GetMainForm());
}
