#include "app/commands/tools/CaretOptionsCommand.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/RunningSession.h"
#include "docwindow/TDocForm.h"

void RecreateDocumentCarets()
{
    for (TDoc *doc : OpenDocumentList())
        if (TDocForm *form = DocumentFormOf(*doc))
            form->RecreateCaret();
}
