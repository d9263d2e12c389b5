#pragma once
// The commands a document window runs on its own (the zoom steps of the wheel and the
// Magnifying Glass, the browse buttons), their names for hints, the command pop-up
// menus of its bars and the program's time of the last user action. The command system
// installs one instance at start-up. Required where used: a window without the command
// system (tests of the window alone) asks DocFormCommandsSlot().Installed() first and
// then runs no commands.
#include "docwindow/ContextMenuGroups.h"
#include "foundation/Geometry.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

struct SpellingMenuContent;

class DocFormCommands
{
public:
    virtual ~DocFormCommands() = default;

    virtual void ExecuteCommand(int32_t id) = 0;
    // A command of the data-value bands; data is the command's record.
    virtual void ExecuteCommandWithParam(int32_t id, void *data) = 0;
    virtual void StampLastUserAction() = 0;
    // Whether the command may run now; a window without the command system runs none.
    virtual bool IsCommandEnabled(int32_t) { return false; }
    // Shows the context menu composed of the parts at a screen point; a window without the
    // command system shows none.
    virtual void ShowContextMenu(const std::vector<ContextMenuPart> &, TPoint) {}
    // A command's name followed by its hot key; empty without the command system.
    virtual AnsiString CommandNameWithHotKey(int32_t) { return {}; }
    // Shows the command pop-up menu of a menu resource at a screen point.
    virtual void PopupCommandMenu(const AnsiString & /*menu*/, int32_t /*x*/, int32_t /*y*/) {}
    // Shows the Symbols window with the character of a symbol field chosen in its font;
    // nothing without the command system.
    virtual void EditSymbol(const WideString & /*font*/, uint32_t /*code*/) {}
    // Shows the spelling menu for the word whose line spans the screen's y from lineTop.y
    // to lineBottom; the menu's left edge is lineTop.x.
    virtual void ShowSpellingMenu(const SpellingMenuContent &, TPoint /*lineTop*/,
                                  int32_t /*lineBottom*/)
    {
    }
};

ServiceSlot<DocFormCommands> &DocFormCommandsSlot();
DocFormCommands &GetDocFormCommands();
// Runs a command when the command system is installed; a window alone runs none.
void RunDocFormCommand(int32_t id);
