/*
 * Runs one command by opening the Columns dialog; it always reports success.
 */
#include "app/commands/format/ColumnsCommand.h"

#include "docwindow/dialogs/TColumnEditForm.h"

bool ColumnsCommandCarried(TCommandId id)
{
    return id == kCmdColumns;
}

bool ExecuteColumnsCommand(TDoc &doc)
{
    ShowColumnsDialog(doc);
    return true;
}
