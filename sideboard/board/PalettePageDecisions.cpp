/*
 * Reads the pending flags into a decision and clears the ones it has dealt with, so each change is
 * acted on once.
 */
#include "sideboard/board/PalettePageDecisions.h"

TFormatPalettePageRefresh DecideFormatPalettePage(TBoardPendingFlags &flags, int32_t selected,
                                                  int32_t lineCount)
{
    TFormatPalettePageRefresh refresh;
    refresh.refill = flags.FormatPaletteChanged;
    // A refill makes a separate repaint needless, so both flags are cleared together below.
    refresh.invalidate = !refresh.refill && flags.FormatPaletteRepaint;
    flags.FormatPaletteChanged = false;
    flags.FormatPaletteRepaint = false;
    refresh.moveUpEnabled = selected > 0;
    refresh.moveDownEnabled = selected < lineCount - 1;
    return refresh;
}

TClipLibraryPageRefresh DecideClipLibraryPage(TBoardPendingFlags &flags)
{
    TClipLibraryPageRefresh refresh;
    refresh.rescan = flags.ClipLibraryChanged;
    refresh.forceAllChanged = refresh.rescan && flags.ClipLibraryRebuild;
    // A rebuild request without a pending rescan is kept for the next one.
    if (refresh.rescan)
        flags.ClipLibraryRebuild = false;
    flags.ClipLibraryChanged = false;
    return refresh;
}
