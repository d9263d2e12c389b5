#pragma once
// How far to scroll so that a rectangle (usually the caret's) becomes visible, keeping
// as much context as the scroll mode asks for. Everything is in document pixels; nothing
// is scrolled here.
#include "foundation/Geometry.h"

#include <cstdint>

class TDoc;

enum TScrollMode : int32_t
{
    smMinimal = 0,    // a border's width plus 4 px below the caret
    smMiddle = 1,     // a caret below the middle comes up to the middle
    smNearTop = 2,    // the caret near the top
    smWithMargin = 3, // as 0, horizontal scrolls keep 20 % of the width as margin
    smTwoHeights = 4, // two caret heights above and below
    smSixAbove = 5,   // up to six caret heights above
    smSixBelow = 6,   // up to six caret heights below
    smMostAbove = 7,  // as much above the caret as fits
};

// The view as the scroll decision sees it.
struct ScrollView
{
    TPoint Origin;
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    TPoint Extent;                      // the laid-out document
    bool FitsTextWidth = false;         // zoom fits the text width: no horizontal margin
    bool KeepContext = false;           // discrete scrolling by arrow keys
    bool SpotlightFollowsCaret = false; // the spotlight keeps the view
    int32_t ToolbarOverlap = 0;         // pixels auto-hidden toolbars cover at the top
};

// The rectangle lies wholly inside the window.
bool ViewContains(const ScrollView &view, const TRect &rect);

// The document's current view geometry; the flags are left for the caller.
ScrollView ScrollViewOf(const TDoc &doc);

// The scroll origin that shows rect.
TPoint ComputeScrollToShow(const ScrollView &view, TRect rect, int32_t mode, bool mindToolbars);

// What the caret contributes to a scroll.
struct CaretScrollFacts
{
    TRect CaretRect;            // as GetCaretRect gives it
    int32_t CaretHeight = 0;    // the caret size's height
    int32_t LineAscent = 0;     // zoomed ascent of the caret line, pixels
    int32_t ListLabelWidth = 0; // zoomed label width at offset 0 of a labelled line, else 0
    int32_t PaddedBorderWidth = 0;
};

// The rectangle the mode asks to show around the caret.
TRect CaretScrollRect(const ScrollView &view, const CaretScrollFacts &caret, int32_t mode);
// Whether the caret scroll moves the view at all, and to where.
bool ScrollForCaret(const ScrollView &view, const CaretScrollFacts &caret, int32_t mode,
                    TPoint &origin);
