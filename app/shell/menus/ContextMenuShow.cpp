/*
 * Gathers the actions of the main window's pop-up groups in one short-lived menu and runs it; a
 * menu left empty is not shown.
 */
#include "app/shell/menus/ContextMenuShow.h"

#include "app/core/GuardedRun.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuBinding.h"

#include <QMenu>

void ComposeContextMenuInto(QMenu &menu, const std::vector<ContextMenuPart> &parts)
{
    TMainForm *main = GetMainForm();
    if (!main)
        return;
    for (const ContextMenuPart &part : parts) {
        QMenu &group = main->GetCommandPopupMenu(part.Menu);
        if (part.SeparatorBefore)
            menu.addSeparator();
        // These are the group's own actions, not copies, and addActions does not take ownership,
        // so they outlive the composed menu.
        menu.addActions(group.actions());
    }
    // Enabled states and access keys for the menu as a whole.
    RunGuarded([&menu] { UpdateCommandMenu(menu, false); });
}

void ShowComposedContextMenu(const std::vector<ContextMenuPart> &parts, TPoint screen)
{
    QMenu menu;
    ComposeContextMenuInto(menu, parts);
    if (!menu.isEmpty())
        menu.exec(QPoint(screen.x, screen.y));
}
