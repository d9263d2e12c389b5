#pragma once
// What the windows of the lower layers run goes through the command manager: the
// document windows' own commands and the clipboard messages of the command forms.
#include "app/core/ActivityClock.h"
#include "app/core/GuardedRun.h"
#include "app/core/TCommandManager.h"
#include "app/shell/menus/ContextMenuShow.h"
#include "docwindow/DocFormCommands.h"
#include "forms/TCommandForm.h"

class ProgramDocFormCommands : public DocFormCommands
{
public:
    void ExecuteCommand(int32_t id) override { ::ExecuteCommand(id); }
    void ExecuteCommandWithParam(int32_t id, void *data) override
    {
        ::ExecuteCommandWithParam(id, data);
    }
    void StampLastUserAction() override { NoteActivity(); }
    bool IsCommandEnabled(int32_t id) override { return ::IsCommandEnabled(id); }
    void ShowContextMenu(const std::vector<ContextMenuPart> &parts, TPoint screen) override
    {
        ShowComposedContextMenu(parts, screen);
    }
    AnsiString CommandNameWithHotKey(int32_t id) override;
    void PopupCommandMenu(const AnsiString &menu, int32_t x, int32_t y) override;
    void EditSymbol(const WideString &font, uint32_t code) override;
    void ShowSpellingMenu(const SpellingMenuContent &content, TPoint lineTop,
                          int32_t lineBottom) override;
};

// A failure of the command is reported, not thrown into Qt's event handling.
class ProgramFormCommandRunner : public FormCommandRunner
{
public:
    void RunCommand(int32_t id) override
    {
        RunGuarded([id] { ::ExecuteCommand(id); });
    }
};
