#include "sideboard/board/BookmarkPanelActions.h"

#include "document/BookmarkNames.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"
#include "editing/fields/BookmarkOperations.h"

void DeleteBookmarksNamed(TDoc &doc, const std::vector<WideString> &names)
{
    bool changed = false;
    for (const WideString &name : names) {
        WideString argument = name;
        if (changed)
            PerformChained(doc, onRemoveFields, ocRemoveBookmark, {&argument});
        else
            changed = PerformWithArg(doc, ocRemoveBookmark, &argument) &&
                      doc.StateFlag(sfOperationRecorded);
    }
}

WideString RenameBookmarkField(TDoc &doc, ObjectHandle field, WideString name)
{
    MakeValidBookmarkName(name);
    PerformWith2Args(doc, ocRenameBookmark, &field, &name);
    return name;
}

void GoToBookmarkNamed(TDoc &doc, const WideString &name)
{
    if (ViewMarksOf(doc).Highlight.State != 0)
        EndHighlight(doc, false);
    GoToBookmark(doc, name, false, kNoHandle);
}
