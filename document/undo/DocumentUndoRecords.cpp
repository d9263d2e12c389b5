/*
 * Applies undo records by exchanging the document's live value with the one stored in the record.
 * After Apply the record holds the former value, so applying it again reverses the change.
 */
#include "document/undo/DocumentUndoRecords.h"

#include "document/DocumentLayout.h"
#include "document/LayoutRebuild.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <utility>

void TChangeDocPropsOperation::Apply()
{
    std::swap(Doc->Properties, Props);
    Doc->SetStateFlag(sfChangedInOperation, true);
}

void TChangeDefLangOperation::Apply()
{
    std::swap(Doc->DefaultLanguage, Language);
}

void TChangeHyphOptionsOperation::Apply()
{
    std::swap(Doc->Hyphenation, Options);
    NoteChangedPar(*Doc, -1);
    if (HasDocumentLayout())
        GetLayoutRebuild().ClearAllLineLayouts(*Doc);
}

void TFormatListLevelOperation::Apply()
{
    TAutoList *list = Doc->List(List);
    // A missing list or a level out of range leaves both the document and the record unchanged.
    if (!list || Level < 0 || Level >= kListLevelCount)
        return;
    std::swap(list->Levels[Level].LabelFormat, Format);
    Doc->SetStateFlag(sfListLabelsStale, true);
}

void TFormatAutoListOperation::Apply()
{
    TAutoList *list = Doc->List(List);
    if (!list || !Definition)
        return;
    // The exchange goes through a copy, so the list object itself stays in place and only its
    // contents change.
    TAutoList live;
    live.Assign(*list);
    list->Assign(*Definition);
    Definition->Assign(live);
    Doc->SetStateFlags({sfListLabelsStale, sfStructureChanged}, true);
}
