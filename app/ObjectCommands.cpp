#include "app/ObjectCommands.h"

#include "app/HeaderFooterCommands.h"
#include "app/PictureCommands.h"
#include "app/TCommandManager.h"
#include "app/TableCommands.h"

bool ObjectCommandCarried(TCommandId id)
{
    return PictureCommandCarried(id) || HeaderFooterCommandCarried(id) ||
           TableCommandCarried(id);
}

bool ExecuteObjectCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc && PictureCommandCarried(id))
        return ExecutePictureCommand(*doc, id);
    return ExecuteHeaderFooterCommand(id) || ExecuteTableCommand(id);
}
