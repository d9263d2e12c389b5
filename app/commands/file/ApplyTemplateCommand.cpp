/*
 * Recognises one command id and runs its dialog over a sources object that lives only for the
 * call.
 */
#include "app/commands/file/ApplyTemplateCommand.h"

#include "app/program/ProgramTemplateSources.h"
#include "dialogs/styles/TApplyTemplateForm.h"

bool ApplyTemplateCommandCarried(TCommandId id)
{
    return id == kCmdApplyDocumentTemplate;
}

bool ExecuteApplyTemplateCommand(TDoc &doc)
{
    ProgramTemplateSources sources;
    ShowApplyTemplateDialog(doc, sources);
    return true;
}
