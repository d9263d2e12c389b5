#pragma once
// The refresh decisions of the Format Palette and Clip Library pages, taken from the
// pending flags, which they consume.
#include "sideboard/board/BoardPendingFlags.h"

#include <cstdint>

struct TFormatPalettePageRefresh
{
    bool refill = false;     // the list filled anew, "Popup descriptions" from the options
    bool invalidate = false; // only repainted
    bool moveUpEnabled = false;
    bool moveDownEnabled = false;
};

TFormatPalettePageRefresh DecideFormatPalettePage(TBoardPendingFlags &flags, int32_t selected,
                                                  int32_t lineCount);

struct TClipLibraryPageRefresh
{
    bool rescan = false;          // the clip library rescanned (made when missing)
    bool forceAllChanged = false; // a pending rebuild: folders and clips count as changed
};

TClipLibraryPageRefresh DecideClipLibraryPage(TBoardPendingFlags &flags);
