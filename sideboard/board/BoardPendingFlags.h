#pragma once
// Program-wide flags raised when what a board page shows changed without a change of the
// document; the refresher of that page consumes them.
struct TBoardPendingFlags
{
    bool ListsChanged = false;
    bool FormatPaletteChanged = false;
    bool FormatPaletteRepaint = false;
    bool StylesChanged = false;
    bool SectionsChanged = false;
    bool ClipLibraryChanged = false;
    bool ClipLibraryRebuild = false;
};

TBoardPendingFlags &BoardPendingFlags();
