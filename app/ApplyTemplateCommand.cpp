/*
 * Claims a single command id and answers it by opening the template dialog on the given document.
 */
#include "app/ApplyTemplateCommand.h"

#include "app/ProgramTemplateSources.h"
#include "dialogs/TApplyTemplateForm.h"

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
