#pragma once
// The per-command rules of a menu item refreshed just before its menu shows: whether it
// is checked, visible or the default item, and captions that depend on the state.
#include "app/core/CommandIds.h"

#include <QString>

#include <vector>

struct TMenuItemState
{
    QString caption; // without the hot-key text
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool isDefault = false;
};

// What the rules ask of the program.
class MenuItemRuleSource
{
public:
    virtual ~MenuItemRuleSource() = default;
    // The operation names of the target document's next undo and redo steps; empty: none.
    virtual QString UndoName() = 0;
    virtual QString RedoName() = 0;
    virtual bool InsertMode() = 0; // typing inserts rather than overwrites
    virtual bool RevoveZeduShown() = 0;
    virtual bool PortableInstallation() = 0;
    // The paste the clipboard calls for at the target; 0: none.
    virtual TCommandId ChoosePasteCommand() = 0;
    // The Paste item's caption for that paste; empty: the item keeps its own.
    virtual QString PasteCaption() = 0;
    virtual bool SideBySide() = 0;
    // File names of the open documents, in window-list order, and the active one's index.
    virtual std::vector<QString> OpenDocumentNames() = 0;
    virtual int ActiveDocumentIndex() = 0;
};

// Answers "no", "none" or an empty name, so a rule whose module is missing keeps the item
// as it is. A source that knows a few answers overrides those.
class NoMenuRuleAnswers : public MenuItemRuleSource
{
public:
    QString UndoName() override { return {}; }
    QString RedoName() override { return {}; }
    bool InsertMode() override { return false; }
    bool RevoveZeduShown() override { return false; }
    bool PortableInstallation() override { return false; }
    TCommandId ChoosePasteCommand() override { return 0; }
    QString PasteCaption() override { return {}; }
    bool SideBySide() override { return false; }
    std::vector<QString> OpenDocumentNames() override { return {}; }
    int ActiveDocumentIndex() override { return -1; }
};

// Applies the rule of the id to the state, which holds the item's current values and
// its enabled state. inMainMenu: the item belongs to the main menu.
void ApplyMenuItemRule(TCommandId id, TMenuItemState &state, MenuItemRuleSource &rules,
                       bool inMainMenu);

// The caption with every "&" doubled, so that it shows as written.
QString EscapeAmpersands(const QString &text);
