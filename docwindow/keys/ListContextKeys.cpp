/*
 * Decides whether Backspace or Tab, pressed without Ctrl or Alt at offset 0 with an empty
 * selection, acts on list formatting. HandleListContextKey tries the level commands first, if the
 * editing option allows them, and falls back to removing the list format for Backspace alone. A
 * false result means that no command or operation was run here.
 */
#include "docwindow/keys/ListContextKeys.h"

#include "document/EditOptions.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocFormCommands.h"
#include "editing/lists/ListOperations.h"
#include "embedded/CommandIds.h"
#include "platform/keyboard/VirtualKeys.h"

using namespace platform;

namespace {

bool AtItemStart(const TDoc &doc)
{
    return IsFragmentEmpty(&doc.Selection()) && doc.Caret.Offset == 0;
}

// Backspace promotes, Tab demotes, while the commands may run.
bool LevelKey(uint8_t key)
{
    if (!DocFormCommandsSlot().Installed())
        return false;
    DocFormCommands &commands = GetDocFormCommands();
    const bool promote = commands.IsCommandEnabled(kCmdPromoteListItem9340);
    if (key == VK_BACK && promote) {
        commands.ExecuteCommand(kCmdPromoteListItem9340);
        return true;
    }
    if (key == VK_TAB && (promote || commands.IsCommandEnabled(kCmdDemoteListItem9341))) {
        commands.ExecuteCommand(kCmdDemoteListItem9341);
        return true;
    }
    return false;
}

} // namespace

bool HandleListContextKey(TDoc &doc, uint8_t shift, uint8_t key)
{
    if ((key != VK_BACK && key != VK_TAB) || (shift & (kShiftStateCtrl | kShiftStateAlt)) ||
        !AtItemStart(doc))
        return false;
    if ((GetEditOptions().EditFlags() & kEditFlagListLevelKeys) && LevelKey(key))
        return true;
    // A List value of 0 or below counts as no list.
    if (key != VK_BACK || doc.ParagraphAt(doc.Caret.Par)->Attrs().List <= 0)
        return false;
    if (CheckListFormatNotStyleControlled(doc))
        Perform(doc, TRemoveListFormattingRequest{});
    // Backspace counts as handled even when the check refuses the removal, so the caller does not
    // go on to treat it as unhandled.
    return true;
}
