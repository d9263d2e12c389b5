#pragma once
// What the menu item rules ask of the running program: operation names, the Paste item's
// choice, modes and the open documents; and the bound menus' source, which adds the
// commands' hot keys to the captions.
#include "app/shell/menus/MenuBinding.h"

class TDoc;

class ProgramMenuRules : public MenuItemRuleSource
{
public:
    QString UndoName() override;
    QString RedoName() override;
    bool InsertMode() override;
    bool RevoveZeduShown() override;
    bool PortableInstallation() override;
    TCommandId ChoosePasteCommand() override;
    QString PasteCaption() override;
    bool SideBySide() override;
    std::vector<QString> OpenDocumentNames() override;
    int ActiveDocumentIndex() override;
};

class ProgramMenuBinding : public MenuBindingSource
{
public:
    MenuItemRuleSource &Rules() override { return rules_; }
    QString CaptionWithKey(TCommandId id, const QString &caption) override;

private:
    ProgramMenuRules rules_;
};

// Where the document stands among the open documents; -1 when it is not one of them.
int OpenDocumentIndex(const TDoc *doc);
