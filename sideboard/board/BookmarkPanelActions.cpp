/*
 * Turns the page's bookmark commands into operations on the document, by name for deleting and
 * jumping and by field handle for renaming.
 */
#include "sideboard/board/BookmarkPanelActions.h"

#include "document/BookmarkNames.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"
#include "editing/fields/BookmarkOperations.h"

void DeleteBookmarksNamed(TDoc &doc, const std::vector<WideString> &names)
{
    bool changed = false;
    for (const WideString &name : names) {
        // Until one removal has succeeded and been recorded there is no undo step to join, so each
        // is performed on its own. If the first of three fails, the second opens the step and the
        // third is chained to it.
        if (changed)
            PerformChained(doc, onRemoveFields, TRemoveBookmarkRequest{.Name = name});
        else
            changed = Perform(doc, TRemoveBookmarkRequest{.Name = name}) &&
                      doc.StateFlag(sfOperationRecorded);
    }
}

WideString RenameBookmarkField(TDoc &doc, ObjectHandle field, WideString name)
{
    // Changes the local copy in place, so the caller gets back the name really used.
    MakeValidBookmarkName(name);
    Perform(doc, TRenameBookmarkRequest{field, name});
    return name;
}

void GoToBookmarkNamed(TDoc &doc, const WideString &name)
{
    // Ended before the jump, so that the caret does not move while a hover highlight is active.
    if (ViewMarksOf(doc).Highlight.State != 0)
        EndHighlight(doc, false);
    GoToBookmark(doc, name, false, kNoHandle);
}
