/*
 * Answers the one columns command by opening its dialog on the document.
 */
#include "app/ColumnsCommand.h"

#include "docwindow/TColumnEditForm.h"

bool ColumnsCommandCarried(TCommandId id)
{
    return id == kCmdColumns;
}

bool ExecuteColumnsCommand(TDoc &doc)
{
    ShowColumnsDialog(doc);
    return true;
}
