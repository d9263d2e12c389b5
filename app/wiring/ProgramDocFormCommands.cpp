/*
 * Passes a document window's requests for command names, popup menus, the symbol window and the
 * spelling menu on to the main window or to the function that does the work.
 */
#include "app/commands/tools/SpellingMenuView.h"
#include "app/core/CommandNames.h"
#include "app/shell/TMainForm.h"
#include "app/wiring/ProgramCommandRunners.h"
#include "dialogs/insert/TInsertSymbolForm.h"

#include <QMenu>

AnsiString ProgramDocFormCommands::CommandNameWithHotKey(int32_t id)
{
    return GetCommandName(id, kNameWithHotKey);
}

void ProgramDocFormCommands::PopupCommandMenu(const AnsiString &menu, int32_t x, int32_t y)
{
    // Without a main window the request is dropped. The popup returns at once, while the menu is
    // still open.
    if (TMainForm *form = GetMainForm())
        form->GetCommandPopupMenu(menu).popup(QPoint(x, y));
}

void ProgramDocFormCommands::EditSymbol(const WideString &font, uint32_t code)
{
    ShowInsertSymbolWindowWith(font, code);
}

void ProgramDocFormCommands::ShowSpellingMenu(const SpellingMenuContent &content, TPoint lineTop,
                                              int32_t lineBottom)
{
    ShowSpellingMenuView(content, lineTop, lineBottom);
}
