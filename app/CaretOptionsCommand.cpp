#include "app/CaretOptionsCommand.h"

#include "app/DocumentFormOf.h"
#include "app/DocumentSession.h"
#include "docwindow/CaretOptions.h"
#include "docwindow/TCaretOptForm.h"
#include "docwindow/TDocForm.h"
#include "foundation/TOptionsHolder.h"

TCaretSettings ProgramCaretSettings()
{
    return CaretSettingsFrom(GetOptionsHolder().Edit);
}

void RunCaretOptions()
{
    TCaretSettings settings = ProgramCaretSettings();
    if (!ShowCaretOptions(settings))
        return;
    StoreCaretSettings(settings, GetOptionsHolder().Edit);
    for (TDoc *doc : OpenDocumentList())
        if (TDocForm *form = DocumentFormOf(*doc))
            form->RecreateCaret();
}
