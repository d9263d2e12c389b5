#pragma once
// Menus bound to commands: every item that carries a command id runs it through the
// command manager when clicked, and is refreshed from the manager just before its menu
// shows (enabled, checked, visible, default, caption with the hot key, access keys).
#include "app/shell/menus/MenuItemRules.h"

#include <QString>

#include <functional>

class QAction;
class QWidget;

struct TMenuBindingHooks
{
    TMenuRuleHooks rules;
    // The caption followed by a tab and the command's first hot key.
    std::function<QString(TCommandId, const QString &caption)> captionWithKey;
};
void SetMenuBindingHooks(TMenuBindingHooks hooks);

// The click handler of command items: runs the command, marked as clicked in a pop-up
// menu while it runs when the item is not in the main menu.
void CommandMenuClick(TCommandId id, bool inPopupMenu);

// Binds every item of a menu (a QMenu or the main window's QMenuBar); nullptr is ignored.
// An item that already runs something of its own (a run-time list entry) keeps it.
void BindMenuToCommands(QWidget *menu);
// Marks a run-time item as handling its own clicks.
void SetOwnClickHandler(QAction &item);

// Refreshes a menu just before it shows. Pop-up menus get access keys every time, the
// main menu only the first time.
void UpdateCommandMenu(QWidget &menu, bool isMainMenu);
