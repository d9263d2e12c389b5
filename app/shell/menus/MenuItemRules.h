#pragma once
// The per-command rules of a menu item refreshed just before its menu shows: whether it
// is checked, visible or the default item, and captions that depend on the state.
#include "app/core/CommandIds.h"

#include <QString>

#include <functional>

struct TMenuItemState
{
    QString caption; // without the hot-key text
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool isDefault = false;
};

// What the rules ask of the program. An empty member answers "no", "none" or an empty
// name, so a rule whose module is missing keeps the item as it is.
struct TMenuRuleHooks
{
    // The operation names of the target document's next undo and redo steps.
    std::function<QString()> undoName;
    std::function<QString()> redoName;
    std::function<bool()> insertMode; // typing inserts rather than overwrites
    std::function<bool()> revoveZeduShown;
    std::function<bool()> portableInstallation;
    std::function<TCommandId()> choosePasteCommand;
    std::function<QString(TCommandId)> editCommandCaption;
    std::function<bool()> sideBySide;
    // File names of the open documents, in window-list order.
    std::function<std::vector<QString>()> openDocumentNames;
    std::function<int()> activeDocumentIndex;
};

// Applies the rule of the id to the state, which holds the item's current values and
// its enabled state. inMainMenu: the item belongs to the main menu.
void ApplyMenuItemRule(TCommandId id, TMenuItemState &state, const TMenuRuleHooks &hooks,
                       bool inMainMenu);

// The caption with every "&" doubled, so that it shows as written.
QString EscapeAmpersands(const QString &text);
