#include "app/StyleCommands.h"

#include "app/StylePanelCommands.h"
#include "app/TCommandManager.h"
#include "dialogs/TEditStyleListForm.h"
#include "document/OperationDispatcher.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"

namespace {

// A caret alone leaves the selection's one range cleared at the text's start; the style
// operations take the selection, so it is put at the caret to reach the caret's paragraph.
void AnchorEmptySelectionAtCaret(TDoc &doc)
{
    if (IsFragmentEmpty(&doc.Selection()))
        doc.Selection().SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
}

} // namespace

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
    if (std::unique_ptr<TFormatStyleListInfo> info = ShowStyleListDialog(*doc))
        PerformWithArg(*doc, ocApplyStyleListInfo, info.release());
    return true;
}
