/*
 * Runs the Style dialog command and passes the Styles page's commands on to their own handler,
 * after finding the target document and anchoring an empty selection for both.
 */
#include "app/commands/format/StyleCommands.h"

#include "app/commands/format/StylePanelCommands.h"
#include "app/core/TCommandManager.h"
#include "dialogs/styles/StylePanelActions.h"
#include "dialogs/styles/TEditStyleListForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/paragraphs/StyleOperations.h"

bool StyleCommandCarried(TCommandId id)
{
    return id == kCmdStyle9300 || StylePanelCommandCarried(id);
}

bool ExecuteStyleCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (!doc || !StyleCommandCarried(id))
        return false;
    AnchorEmptySelectionAtCaret(*doc);
    if (StylePanelCommandCarried(id))
        return ExecuteStylePanelCommand(*doc, id);
    // No list comes back when the dialog is not confirmed; the command still counts as handled.
    if (std::unique_ptr<TFormatStyleListInfo> info = ShowStyleListDialog(*doc))
        Perform(*doc, TApplyStyleListInfoRequest{std::move(info)});
    return true;
}
