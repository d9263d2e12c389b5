#pragma once
// Menus bound to commands: every item that carries a command id runs it through the
// command manager when clicked, and is refreshed from the manager just before its menu
// shows (enabled, checked, visible, default, caption with the hot key, access keys).
#include "app/shell/menus/MenuItemRules.h"
#include "platform/ServiceSlot.h"

#include <QString>

class QAction;
class QWidget;

// What the bound menus ask of the program: the items' rules and their captions with hot
// keys.
class MenuBindingSource
{
public:
    virtual ~MenuBindingSource() = default;
    virtual MenuItemRuleSource &Rules() = 0;
    // The caption followed by a tab and the command's first hot key.
    virtual QString CaptionWithKey(TCommandId id, const QString &caption) = 0;
};
// Optional: the null object answers with NoMenuRuleAnswers, which keep every item as it
// is, and the caption without a key. The program installs its own for the main window's
// lifetime.
ServiceSlot<MenuBindingSource> &MenuBindingSourceSlot();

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
