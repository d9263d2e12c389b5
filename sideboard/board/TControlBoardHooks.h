#pragma once
// What a Control Board asks of the program: running and describing commands, its pop-up
// menu, the document window's focus, the page hot keys and the side effects of
// showing a page. An empty member does nothing and answers "no".
#include "embedded/CommandIds.h"

#include <QPoint>

#include <functional>
#include <string>

class QKeyEvent;
class TDoc;

struct TControlBoardHooks
{
    std::function<void(TCommandId)> executeCommand;
    std::function<bool(TCommandId)> commandEnabled;
    std::function<bool(TCommandId)> commandChecked;
    std::function<std::string(TCommandId)> commandName;
    std::function<void(int32_t board, const QPoint &global)> popupMenu;
    std::function<void()> focusDocumentWindow;
    std::function<TDoc *()> activeDocument;
    // Before a page shows: the find dialog hides for the Find/Replace page, the format
    // picker ends for any page but the Format Palette.
    std::function<void(int32_t page)> pageShowing;
    // A key from a page's controls for the hot key manager; true when it ran something.
    std::function<bool(QKeyEvent &)> pageHotKey;
    // The main window is being closed: the boards keep their layout.
    std::function<bool()> closing;
    // The program-wide highlight flag that frames the boards in red.
    std::function<bool()> highlightFrame;
};
