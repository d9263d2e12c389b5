#include "app/commands/tools/CaretOptionsCommand.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/RunningSession.h"
#include "docwindow/TDocForm.h"
#include "docwindow/dialogs/CaretOptions.h"
#include "foundation/settings/TOptionsHolder.h"

TCaretSettings ProgramCaretSettings()
{
    return CaretSettingsFrom(GetOptionsHolder().Edit);
}

void RecreateDocumentCarets()
{
    for (TDoc *doc : OpenDocumentList())
        if (TDocForm *form = DocumentFormOf(*doc))
            form->RecreateCaret();
}
