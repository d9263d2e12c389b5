#pragma once
// What the board commands do to the Control Board settings: the page items of both
// boards' menus, switching the board on and off, the two close buttons and the three
// positions. The caller lays the boards out afterwards; each board then shows the active
// page the settings give it.
#include "foundation/settings/ControlBoardSettings.h"

#include "embedded/CommandIds.h"

// Board 1's page items follow board 0's by this many ids.
constexpr TCommandId kSecondBoardItemOffset = 30;
constexpr TCommandId kCmdFirstSecondBoardPage = kCmdFirstControlBoardPage + kSecondBoardItemOffset;

struct TBoardCommandResult
{
    bool handled = false;
    bool switchedOff = false; // the focus goes back to the document; the format picker ends
};

// Board 0's page item of the page (6420 + page), or board 1's.
TCommandId BoardPageItem(int32_t board, int32_t page);
// The page of a page item of either board, or -1.
int32_t PageOfBoardItem(TCommandId id);
bool IsControlBoardCommand(TCommandId id);

TBoardCommandResult ApplyControlBoardCommand(TControlBoardSettings &settings, TCommandId id);
bool ControlBoardCommandChecked(const TControlBoardSettings &settings, TCommandId id);
