/*
 * Each call is passed straight on and nothing is kept here. A document without a form gets no
 * caret: CaretAllowed then answers false and RecreateCaret does nothing.
 */
#include "app/ProgramOperationServices.h"

#include "app/DocumentFormOf.h"
#include "app/UIUpdate.h"
#include "document/DocSelection.h"

void ProgramOperationServices::SetUIUpdateRequest(int32_t)
{
    RequestUIUpdate();
}

bool ProgramOperationServices::CaretAllowed(TDoc &doc) const
{
    const TDocForm *form = DocumentFormOf(doc);
    return form != nullptr && form->CaretAllowed();
}

void ProgramOperationServices::RecreateCaret(TDoc &doc)
{
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void ProgramOperationServices::UpdateSelectionState(TDoc &doc)
{
    DocSelection(doc).UpdateSelectionState();
}
