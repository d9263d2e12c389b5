/*
 * Flips the target document's preview flag for both command ids through one toggle, and reports
 * that flag as the checked state of the print preview command.
 */
#include "app/commands/file/PrintPreviewCommands.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"

bool PrintPreviewCommandCarried(TCommandId id)
{
    return id == kCmdPrintPreview || id == kCmdClosePrintPreview;
}

bool ExecutePrintPreviewCommand(TCommandId id)
{
    if (!PrintPreviewCommandCarried(id))
        return false;
    TDoc *doc = GetCommandTargetDoc();
    // With no target document the command still counts as handled, so the answer is true.
    if (!doc)
        return true;
    const bool entering = !doc->PrintPreview();
    // The header or footer edited in place is closed first, so the preview shows pages.
    if (entering && doc->EditedHeaderFooter != kNoHandle)
        ExecuteCommand(kCmdHeaderFooter);
    doc->SetPrintPreview(entering);
    return true;
}

int PrintPreviewCommandState(TCommandId id)
{
    if (id != kCmdPrintPreview)
        return -1;
    const TDoc *doc = GetCommandTargetDoc();
    return doc && doc->PrintPreview() ? 1 : 0;
}
