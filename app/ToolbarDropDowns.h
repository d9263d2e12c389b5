#pragma once
// The drop-down menus of the toolbar's split and menu buttons, filled just before they
// open: most show a menu of the program's own by name, some insert a run-time list, and
// the quick tables list the table templates of the clip library.
#include "app/DynamicMenus.h"

#include <string>
#include <vector>

class QMenu;

// The built-in drop-down menus; registered with the other built-in menus at start-up.
void RegisterDropDownMenus();

// The menu a command's drop-down shows; empty when it shows none of them.
std::string DropDownMenuName(TCommandId command);

struct TDropDownSources
{
    TDynamicMenuHooks recent;              // the recent documents of the Open button
    std::vector<WideString> insertedFiles; // newest first
    WideString quickTablesFolder;          // "Tables" in the clip library
};

// Clears the menu and fills it for the command, bound to the commands and refreshed. A
// drop-down left empty shows a disabled "(Empty)", or "(No history)" for Insert File.
void FillDropDownMenu(QMenu &menu, TCommandId command, const TDropDownSources &sources);

// The table templates ("*.rtf", "*.doc", "*.docx") in the folder's tree, sorted.
std::vector<WideString> QuickTableTemplates(const WideString &folder);
