#pragma once
// The numbered state flags of a document: one byte per code, 0 or 1, codes 3 to 172.
// The code that sets and tests a flag gives it its meaning; a flag named by its number
// here is set by the document object for code that gives it its use.
#include <cstdint>

using TStateFlag = uint8_t;

enum : TStateFlag
{
    sfFirstCode = 3,
    sfOutsideWindow = 3, // drawn outside its window: printing, previews; no zoom fitting
    sfForcedGrowth = 5,  // layout: boxes grow whatever the room (row ends, merged cells)
    sfNewDocument6 = 6,
    sfTemporaryView7 = 7,
    sfNewDocument8 = 8,
    sfSyncScrollSource = 10, // the window scrolled the document of a synchronised pair
    sfShown = 11,            // the window shows the document; rulers follow it
    sfNoScreenUpdate = 13,   // scrolling only stores the position
    sfNoArrangeControls = 14,
    sfNoRepaint = 16,
    sfLeavingEditMode = 17,
    sfKeepCaretView = 18,
    sfNoScrollClamp = 19,
    sfCreating = 21,
    sfScrollToPageTop = 22,
    sfKeepScrollOnZoom = 23,
    sfNewDocumentSetup24 = 24,
    sfSectionRangesStale = 29,
    sfColumnWidthsStale = 30,
    sfNewDocument37 = 37,
    sfPlacingCaret = 39,
    sfNeverSaved = 50,
    sfNewDocument51 = 51,
    sfHasWindow = 66,
    sfFillingLine = 68,
    sfHasTemporaryCopy = 72,
    sfFieldPositionsStale = 89,
    sfRelayingHeaderFooter = 90,
    sfRevoveZedu = 103,
    sfTableTemplateCopy = 105,
    sfDerivedStale126 = 126,
    sfKeepFindState = 127, // the post-edit update keeps the find scope and view bytes
    sfFreeWindow = 128,
    sfLayoutComplete148 = 148,
    sfListLabelsStale = 149,
    sfTemporaryViewMode = 152,
    sfSpotlightRecentre = 157,
    sfConstructionBits = 171, // a byte of bits, not a 0/1 flag; never pushed
    sfLastCode = 172,
};

// Bit of the construction byte set while the constructor runs.
constexpr uint8_t kConstructingBit = 0x02;
