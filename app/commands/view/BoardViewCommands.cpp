/*
 * Decides whether a board command is available, carries it out and reports its check mark.
 * Document map commands go to the map on the headings page. The others change the Board value of
 * the view options, after which the interface is updated and the board frame lays its boards out
 * again.
 */
#include "app/commands/view/BoardViewCommands.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ControlBoardFrame.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/ControlBoardCommands.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/docmap/DocMapCommands.h"
#include "sideboard/docmap/TDocMap.h"

namespace {

// "View" "Flags": the board lists preview the item under the pointer in the document.
constexpr int32_t kViewHoverPreviews = 0x200;

// Moves the focus to the active document window and leaves format picking, so that neither stays
// tied to a board no longer shown.
void BoardSwitchedOff()
{
    if (TMainForm *form = GetMainForm(); form && form->ActiveDocumentWindow())
        form->ActiveDocumentWindow()->setFocus();
    if (GetCommandManager().MouseMode() == mmPickFormat)
        ExecuteCommand(kCmdNormalMouseMode);
}

} // namespace

bool BoardViewCommandCarried(TCommandId id)
{
    if (IsDocMapCommand(id))
        return IsControlBoardPageRegistered(cbHeadings);
    // Page 0 is a valid page; a negative number means the id is no page item.
    const int32_t page = PageOfBoardItem(id);
    if (page >= 0)
        return IsControlBoardPageRegistered(page);
    return IsControlBoardCommand(id) || id == kCmdMouseHoverPreviews;
}

bool ExecuteBoardViewCommand(TCommandId id)
{
    TViewOptions &view = GetOptionsHolder().View;
    if (id == kCmdMouseHoverPreviews) {
        view.Flags ^= kViewHoverPreviews;
        return true;
    }
    if (!BoardViewCommandCarried(id))
        return false;
    if (IsDocMapCommand(id)) {
        TDocMap *map = HeadingsPage();
        if (map != nullptr && map->Document() != nullptr)
            ExecuteDocMapCommand(*map, *map->Document(), id);
        // The command counts as run even when there is no map or the map has no document.
        return true;
    }
    if (ApplyControlBoardCommand(view.Board, id).switchedOff)
        BoardSwitchedOff();
    UpdateUINow();
    if (ControlBoardFrame *frame = GetControlBoardFrame())
        frame->LayOutBoards();
    return true;
}

int BoardViewCommandState(TCommandId id)
{
    const TViewOptions &view = GetOptionsHolder().View;
    if (id == kCmdMouseHoverPreviews)
        return (view.Flags & kViewHoverPreviews) != 0 ? 1 : 0;
    if (IsDocMapCommand(id))
        return IsDocMapCommandChecked(id) ? 1 : 0;
    // ViewCommandState takes -1 as a sign to ask the next group of commands.
    if (!IsControlBoardCommand(id))
        return -1;
    return ControlBoardCommandChecked(view.Board, id) ? 1 : 0;
}
