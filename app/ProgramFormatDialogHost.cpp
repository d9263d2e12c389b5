#include "app/ProgramFormatDialogHost.h"

#include "app/TCommandManager.h"
#include "services/Templates.h"

TDoc *ProgramFormatDialogHost::ActiveDocument()
{
    return GetCommandTargetDoc();
}

void ProgramFormatDialogHost::ApplyToDefaultTemplate(const AnsiString &question,
                                                     const std::function<void(TDoc &)> &apply)
{
    ::ApplyToDefaultTemplate(question, apply);
}

void ProgramFormatDialogHost::RunCommand(int32_t id)
{
    ExecuteCommand(id);
}
