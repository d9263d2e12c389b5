#include "app/commands/view/ToolbarControlCommands.h"

#include "app/shell/menus/MenuBinding.h"
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarColorPopup.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"

#include <QCursor>
#include <QMenu>
#include <QRect>

#include <utility>

namespace {

bool OpenBandControl(TCommandId control)
{
    TCommandBarBand *band = MainCommandBand();
    return control != 0 && band != nullptr && band->isVisible() &&
           band->OpenCommandControl(control);
}

// The menu button's drop-down as its button would open it, at the pointer.
void OpenDropDownAtPointer(TCommandId command)
{
    GetToolbarManager().CurrentCommand = command;
    if (IsToolbarColorCommand(command))
        return ShowToolbarColorPopup(command, QRect(QCursor::pos(), QSize(1, 1)));
    QMenu menu;
    BindMenuToCommands(&menu);
    FillDropDownMenu(menu, command, DropDownSourcesSlot().Get().Sources());
    UpdateCommandMenu(menu, false);
    menu.exec(QCursor::pos());
}

// What a command whose control no toolbar shows does instead: a menu button's drop-down
// opens at the pointer, the zoom box gives way to the Zoom dialog; false for the others.
bool RunWithoutControl(TCommandId id)
{
    if (id == kCmdOpenZoomListBox)
        return GetCommandManager().Execute(kCmdShowZoomDialog);
    if (!IsMenuButtonCommand(id))
        return false;
    OpenDropDownAtPointer(id);
    return true;
}

} // namespace

TCommandId ToolbarControlOf(TCommandId id)
{
    switch (id) {
    case kCmdOpenZoomListBox:
        return kComboZoom;
    case kCmdOpenStyleListBox:
        return kComboStyle;
    case kCmdOpenFontListBox:
        return kComboFont;
    case kCmdOpenFontSizeListBox:
        return kComboFontSize;
    default:
        return IsMenuButtonCommand(id) ? id : 0;
    }
}

bool ToolbarControlCommandCarried(TCommandId id)
{
    if (IsMenuButtonCommand(id) || id == kCmdOpenZoomListBox)
        return true;
    const TCommandId control = ToolbarControlOf(id);
    const TCommandBarBand *band = MainCommandBand();
    return control != 0 && band != nullptr && band->isVisible() && band->HasControl(control);
}

TCommandExecutor WithToolbarControls(TCommandExecutor executor)
{
    return [executor = std::move(executor)](TCommandId id) {
        return OpenBandControl(ToolbarControlOf(id)) || (executor && executor(id)) ||
               RunWithoutControl(id);
    };
}
