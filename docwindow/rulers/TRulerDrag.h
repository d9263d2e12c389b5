#pragma once
// A ruler drag as values: what the press grabbed, the values at its start, and the values
// the pointer has moved them to, with the snapping and bounds of each kind. The ruler
// draws a state changed by the drag (DraggedState) and, at the release, hands the
// document the one change the drag made (RulerDragChange).
#include "docwindow/rulers/RulerHitTest.h"
#include "docwindow/rulers/TRulerState.h"
#include "foundation/TTabTable.h"
#include "platform/StringTypes.h"

#include <cstdint>

enum TRulerDragMode : uint8_t
{
    rdNone = 0,
    rdMargin = 1,
    rdIndent = 2,
    rdTab = 3,
    rdColumnEdge = 4,
    rdColumnGap = 5,
};

enum TMarginEdge : uint8_t
{
    meLeft = 0,
    meRight = 1,
    meTop = 2,
    meBottom = 3,
};

enum TIndentKind : uint8_t
{
    ikFirstLine = 0,
    ikLeftMarker = 1,
    ikLeftBox = 2,
    ikRight = 3,
};

// The values a page setup field can be: which one a margin drag moves.
enum TMarginField : uint8_t
{
    mfLeft,
    mfRight,
    mfTop,
    mfBottom,
    mfHeader,
    mfFooter,
};

// Program events of ruler work.
constexpr int32_t kEventTabKindChanged = 11000;
constexpr int32_t kEventRulerMarginChanged = 11020;
constexpr int32_t kEventRulerIndentChanged = 11040;
constexpr int32_t kEventRulerTabsChanged = 11060;
constexpr int32_t kEventRulerTabMoved = 11080;

constexpr int32_t kNoTrackLine = INT32_MIN;

struct TRulerDrag
{
    uint8_t DragMode = rdNone;
    uint8_t DragKind = 0;
    int32_t GrabOffset = 0;
    int32_t StartPixels = 0;
    int32_t StartValue = 0;
    int32_t DragValue = 0;
    int32_t StartIndents[3] = {}; // first line, left, right
    int32_t DragIndents[3] = {};
    int32_t DragTab = -1;
    int32_t TabStart = 0;
    int32_t TabPos = 0;
    bool TabRemoving = false;
    int32_t DragColumn = -1;
    int32_t ColWidth = 0, ColGap = 0, NextColWidth = 0;
    int32_t NewGap = 0, NewWidth = 0, NewNextWidth = 0;
    bool GapRightEdge = false;
};

// What one operation should do at the release.
enum TRulerChangeKind : uint8_t
{
    rcNone,
    rcPageSetup,
    rcIndents,
    rcTabs,
    rcColumns,
};

struct TRulerChange
{
    uint8_t Kind = rcNone;
    TPageSetup PageSetup{};   // every field unset except the moved one
    TParAttrs Indents{};      // every field unset except the moved indents
    TTabTable Tabs;           // the new tab table, before interning
    TSectionFormat Section{}; // the new columns, first byte 255
};

// The field a margin edge moves while the state's story is edited.
uint8_t MarginFieldOf(uint8_t edge, uint8_t story);
int32_t MarginFieldValue(const TPageSetup &setup, uint8_t field);

// Starts a drag for a press on a draggable zone; false (nothing started) elsewhere.
bool BeginRulerDrag(const TRulerHit &hit, const TRulerState &state, const TRulerLayout &layout,
                    TRulerDrag &drag);
// Follows the pointer (ruler pixels along the ruler, y across it for tab drags). Returns
// the program event to play, 0 when nothing changed. alt: snapping is off.
int32_t MoveRulerDrag(TRulerDrag &drag, const TRulerState &state, const TRulerLayout &layout,
                      TPoint pointer, bool alt);
// The state with the drag's values, for drawing.
TRulerState DraggedState(const TRulerDrag &drag, const TRulerState &state);
// The change the release makes; kind rcNone when the drag changed nothing.
TRulerChange RulerDragChange(const TRulerDrag &drag, const TRulerState &state);
// The tab table of the paragraphs with a stop of kind added at x (ruler pixels); false
// when no stop goes there. full: the table already holds the most stops it may.
bool AddRulerTab(const TRulerState &state, const TRulerLayout &layout, int32_t x, int32_t kind,
                 bool alt, TTabTable &tabs, bool &full);
// Where a click at x would add a stop (snapped twips), or 0 when none would be added.
int32_t RulerTabCandidate(const TRulerState &state, const TRulerLayout &layout, int32_t x,
                          bool alt);
// The common gap of equal columns that puts the dragged edge nearest the pointer (twips
// from the text's left edge), in steps of half a subdivision.
int32_t SnapEqualColumnGap(const TRulerState &state, int32_t column, bool rightEdge,
                           int32_t pointer, int32_t startGap);
// The x (or y) of the tracking line and the value text of the drag.
int32_t DragFeedbackPosition(const TRulerDrag &drag, const TRulerState &state,
                             const TRulerLayout &layout);
AnsiString DragValueText(const TRulerDrag &drag);
