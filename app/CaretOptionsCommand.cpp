/*
 * Turns the options' edit record into caret settings, and rebuilds the caret of every open
 * document that has a form.
 */
#include "app/CaretOptionsCommand.h"

#include "app/DocumentFormOf.h"
#include "app/RunningSession.h"
#include "docwindow/CaretOptions.h"
#include "docwindow/TDocForm.h"
#include "foundation/TOptionsHolder.h"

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
