/*
 * Gives the selection a document list made from a gallery entry, or takes its list formatting
 * away.
 */
#include "sideboard/lists/GalleryListApplying.h"

#include "document/OperationDispatcher.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "sideboard/lists/TListGallery.h"

ObjectHandle ListForSelection(TDoc &doc, const TAutoList &definition)
{
    auto copy = NewAutoList();
    copy->AssignForDocument(definition, doc);
    // FindJoinableList takes a handle, so the copy enters the document before the search; it is
    // deleted again when another list can be joined, which leaves no spare copy behind.
    const ObjectHandle added = doc.AddList(std::move(copy));
    const ObjectHandle joinable = FindJoinableList(doc, added, nullptr);
    if (joinable == kNoHandle || joinable == added)
        return added;
    doc.DeleteList(added);
    return joinable;
}

void ApplyGalleryListEntry(TDoc &doc, ObjectHandle entry)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    if (entry == kNoHandle) {
        Perform(doc, TRemoveListFormattingRequest{});
        return;
    }
    LoadListGallery();
    Perform(doc, TApplyListRequest{ListForSelection(doc, ProgramListGallery().List(entry))});
}
