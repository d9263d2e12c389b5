/*
 * Turns one command id into a change of the board settings, mainly two bit sets of pages, a
 * position and an active page for each board. A page in neither disabledPages nor secondBoardPages
 * belongs to board 0. ApplyControlBoardCommand picks a helper by the id's range and then has
 * NormalizeControlBoardTabs go over the settings, whichever helper ran.
 */
#include "sideboard/board/ControlBoardCommands.h"

namespace {

// Pages that go to board 1 when "Left & Right" is chosen with no page switched off.
constexpr int32_t kPagesMovedToSecondBoard = 5;

uint16_t FirstBoardPages(const TControlBoardSettings &s)
{
    return kAllControlBoardPages & ~s.disabledPages & ~s.secondBoardPages;
}

void Enable(TControlBoardSettings &s, int32_t page)
{
    s.disabledPages &= static_cast<uint16_t>(~PageBit(page));
}

void Disable(TControlBoardSettings &s, int32_t page)
{
    s.disabledPages |= PageBit(page);
}

void ShowOn(TControlBoardSettings &s, int32_t board, int32_t page)
{
    s.activePage[board] = static_cast<uint8_t>(page);
}

void FirstBoardItem(TControlBoardSettings &s, int32_t page)
{
    // A disabled page is switched on here, a page of board 1 is moved here, and a page already on
    // board 0 is switched off.
    if (s.disabledPages & PageBit(page)) {
        Enable(s, page);
        ShowOn(s, 0, page);
    } else if (s.secondBoardPages & PageBit(page)) {
        s.secondBoardPages &= static_cast<uint16_t>(~PageBit(page));
        ShowOn(s, 0, page);
    } else {
        Disable(s, page);
    }
}

void SecondBoardItem(TControlBoardSettings &s, int32_t page)
{
    if (s.disabledPages & PageBit(page)) {
        Enable(s, page);
        s.secondBoardPages |= PageBit(page);
        ShowOn(s, 1, page);
        return;
    }
    if (s.secondBoardPages & PageBit(page)) {
        Disable(s, page);
        // The page leaves the second set when disabled, so that FirstBoardItem can later bring it
        // to board 0 by clearing its disabled bit alone.
        s.secondBoardPages &= static_cast<uint16_t>(~PageBit(page));
        return;
    }
    s.secondBoardPages |= PageBit(page);
    if (FirstBoardPages(s) == 0) {
        // Nothing is left on board 0: the moved page makes one board at the right.
        s.secondBoardPages = 0;
        s.position = cbpRight;
        ShowOn(s, 0, page);
        return;
    }
    // The page that moved may have been the active one of board 0, which therefore gets the
    // highest of its remaining pages.
    ShowOn(s, 0, HighestControlBoardPage(FirstBoardPages(s)));
    ShowOn(s, 1, page);
}

void SwitchBoard(TControlBoardSettings &s, TBoardCommandResult &result)
{
    s.shown = !s.shown;
    result.switchedOff = !s.shown;
}

void CloseFirstBoard(TControlBoardSettings &s, TBoardCommandResult &result)
{
    // With a single board, its close button works as the on and off switch.
    if (s.position != cbpLeftAndRight) {
        SwitchBoard(s, result);
        return;
    }
    s.position = cbpRight;
    // Must come before secondBoardPages is cleared, or every page would be disabled. If board 1
    // holds pages 3 and 4, the others are disabled and these two stay.
    s.disabledPages |= kAllControlBoardPages & ~s.secondBoardPages;
    s.secondBoardPages = 0;
    // The remaining board is now board 0, so it takes over the active page and extra width that
    // board 1 had.
    s.activePage[0] = s.activePage[1];
    s.extraWidth[0] = s.extraWidth[1];
}

void CloseSecondBoard(TControlBoardSettings &s, TBoardCommandResult &result)
{
    if (s.position != cbpLeftAndRight) {
        SwitchBoard(s, result);
        return;
    }
    s.position = cbpLeft;
    // Read before the set is cleared, otherwise the pages of the closed board would turn up on
    // board 0.
    s.disabledPages |= s.secondBoardPages;
    s.secondBoardPages = 0;
}

void SetPosition(TControlBoardSettings &s, uint8_t position)
{
    s.position = position;
    // For a single board this brings the pages of board 1 back to board 0.
    s.secondBoardPages = 0;
    if (position != cbpLeftAndRight)
        return;
    // Pages that were switched off become the contents of board 1, and the others stay on board 0.
    if (s.disabledPages != 0) {
        s.secondBoardPages = s.disabledPages;
        s.disabledPages = 0;
        return;
    }
    int32_t moved = 0;
    // Counts down from the highest page and passes over board 0's active one. If that is the
    // highest page, the five below it are moved.
    for (int32_t page = kControlBoardPageCount - 1; page >= 0 && moved < kPagesMovedToSecondBoard;
         --page) {
        if (page == s.activePage[0])
            continue;
        s.secondBoardPages |= PageBit(page);
        ++moved;
    }
}

} // namespace

TCommandId BoardPageItem(int32_t board, int32_t page)
{
    // Page 2 of board 1 has the id kCmdFirstControlBoardPage + 30 + 2.
    return kCmdFirstControlBoardPage + board * kSecondBoardItemOffset + page;
}

int32_t PageOfBoardItem(TCommandId id)
{
    // Board 0 is tried first, so a page count above kSecondBoardItemOffset would make some ids of
    // board 1 count as board 0's.
    for (int32_t board = 0; board < 2; ++board) {
        const int32_t page = id - BoardPageItem(board, 0);
        if (page >= 0 && page < kControlBoardPageCount)
            return page;
    }
    return -1;
}

bool IsControlBoardCommand(TCommandId id)
{
    return PageOfBoardItem(id) >= 0 ||
           (id >= kCmdControlBoard && id <= kCmdCloseSecondControlBoard) ||
           (id >= kCmdFirstControlBoardSide && id <= kCmdLastControlBoardSide);
}

TBoardCommandResult ApplyControlBoardCommand(TControlBoardSettings &s, TCommandId id)
{
    TBoardCommandResult result;
    result.handled = IsControlBoardCommand(id);
    if (!result.handled)
        return result;
    const int32_t page = PageOfBoardItem(id);
    // PageOfBoardItem gives the same number for both boards, so the id itself tells them apart.
    // The last branch takes whatever IsControlBoardCommand lets through and no branch before it
    // names, so a new command in those ranges needs a branch of its own above it.
    if (page >= 0 && id < kCmdFirstSecondBoardPage)
        FirstBoardItem(s, page);
    else if (page >= 0)
        SecondBoardItem(s, page);
    else if (id == kCmdControlBoard)
        SwitchBoard(s, result);
    else if (id == kCmdCloseFirstControlBoard)
        CloseFirstBoard(s, result);
    else if (id == kCmdCloseSecondControlBoard)
        CloseSecondBoard(s, result);
    else
        SetPosition(s, static_cast<uint8_t>(id - kCmdFirstControlBoardSide));
    NormalizeControlBoardTabs(s);
    return result;
}

bool ControlBoardCommandChecked(const TControlBoardSettings &s, TCommandId id)
{
    const int32_t page = PageOfBoardItem(id);
    if (page >= 0 && id < kCmdFirstSecondBoardPage)
        return BoardOfPage(s, page) == 0;
    if (page >= 0)
        return BoardOfPage(s, page) == 1;
    if (id == kCmdControlBoard)
        return s.shown;
    if (id >= kCmdFirstControlBoardSide && id <= kCmdLastControlBoardSide)
        return s.position == id - kCmdFirstControlBoardSide;
    // The close commands carry no check mark.
    return false;
}
