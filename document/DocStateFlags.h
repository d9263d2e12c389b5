#pragma once
// The numbered state flags of a document: one byte per code, 0 or 1, codes 3 to 172.
// The code that sets and tests a flag gives it its meaning. A flag named sfUnreadN is
// set or cleared somewhere but read nowhere, so it has no known purpose; it keeps its
// code N so that the value the code writes stays the same.
#include <cstdint>

using TStateFlag = uint8_t;

enum : TStateFlag
{
    sfFirstCode = 3,
    sfOutsideWindow = 3,     // drawn outside its window: printing, previews; no zoom fitting
    sfForcedGrowth = 5,      // layout: boxes grow whatever the room (row ends, merged cells)
    sfUnread6 = 6,           // set on a new document; nothing reads it
    sfUnread7 = 7,           // pushed on while a temporary view mode lasts; nothing reads it
    sfUnread8 = 8,           // set on a new document; nothing reads it
    sfSyncScrollSource = 10, // the window scrolled the document of a synchronised pair
    sfShown = 11,            // the window shows the document; rulers follow it
    sfNoScreenUpdate = 13,   // scrolling only stores the position
    sfNoArrangeControls = 14,
    sfNoRepaint = 16,
    sfNoSelectionRepaint = 17, // a new selection leaves the old one unrepainted
    sfKeepSelectedShapes = 18, // caret moves and new selections keep the selected shapes
    sfNoScrollClamp = 19,
    sfCreating = 21,
    sfScrollToPageTop = 22,
    sfKeepScrollOnZoom = 23,
    sfUnread24 = 24, // cleared when a new document is set up; nothing sets or reads it
    sfSectionRangesStale = 29,
    sfColumnWidthsStale = 30,
    // No operation, undo or redo has changed the new document yet: inserted text takes the
    // keyboard layout's language.
    sfUneditedNewDocument = 37,
    sfPlacingCaret = 39,
    sfNeverSaved = 50,
    sfPropertiesNotOffered = 51, // a new document's first save still offers its properties
    sfHasWindow = 66,
    sfFillingLine = 68,
    sfHasTemporaryCopy = 72,
    sfFieldPositionsStale = 89,
    sfRelayingHeaderFooter = 90,
    sfRevoveZedu = 103,
    sfTableTemplateCopy = 105,
    sfStructureChanged = 126, // the paragraphs changed: the document map rereads its headings
    sfKeepFindState = 127,    // pushed by find-all and page field refreshes; nothing reads it
    sfFreeWindow = 128,
    sfUnread148 = 148, // cleared on relayouts and after edits; nothing sets or reads it
    sfListLabelsStale = 149,
    sfTemporaryViewMode = 152,
    sfSpotlightRecentre = 157,
    sfConstructionBits = 171,     // a byte of bits, not a 0/1 flag; never pushed
    sfLaidOutAtScreenScale = 172, // lines are measured at the zoom; nothing sets it yet
    sfLastCode = sfLaidOutAtScreenScale,
};

// Bit of the construction byte set while the constructor runs.
constexpr uint8_t kConstructingBit = 0x02;
