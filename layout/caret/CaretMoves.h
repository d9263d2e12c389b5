#pragma once
// Making a located position the caret and moving the caret with or without extending
// the selection. The window that shows the caret rebuilds and places it through
// CaretDisplay; documents without one only keep the caret's text position.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class DocSelection;
class TDoc;

// ApplyCaretState flags.
enum : int
{
    acsOnlyWhenChanged = 1, // update the display only when something changed
    acsKeepAtBreak = 2,     // do not step back before a break character at a line end
    acsDropSelection = 4,   // ignored without a selection
    acsNoDisplay = 8,
};

// MoveCaret modes.
enum : int
{
    cmExtend = 0, // extends the selection from the anchor
    cmMove = 1,   // moves and drops the selection
    cmKeep = 2,   // moves keeping the selection
};

// What a caret move asks of the window showing the caret.
class CaretDisplay
{
public:
    virtual ~CaretDisplay() = default;

    // The caret, placed at its current position, lies wholly in the window.
    virtual bool IsCaretInView(TDoc &doc) = 0;
    // Rebuilds the caret from the document's caret, places it, scrolls it into view
    // (keepContext: discrete scrolling after an arrow key) and schedules it to show.
    virtual void UpdateCaretDisplay(TDoc &doc, bool keepContext) = 0;
};

struct CaretMoveContext
{
    TDoc &doc;
    DocSelection &selection;
    CaretDisplay *display = nullptr;
    bool preferPrevious = false; // the window's line-hint mode
    bool selecting = false;      // the window is extending a selection by mouse
    bool discreteScrolling = false;
    bool keepContext = false; // set by MoveCaret for the keys that scroll discretely
};

// The Sections and Index pages of the side board keep current items chosen for the caret;
// every caret placement lets the board forget them. Optional: the null object keeps them.
class CaretBoardItems
{
public:
    virtual ~CaretBoardItems() = default;
    virtual void CaretLeaves(TDoc &) {}
};
ServiceSlot<CaretBoardItems> &CaretBoardItemsSlot();

void ApplyCaretState(CaretMoveContext &context, const TTextPos &position, int flags);
// Without a selection, the formats the caret shows and types take what is at the caret:
// the caret paragraph's attributes, the common character format and the typing format
// (a pending format, or the format an edit keeps, stays).
void TakeFormatsAtCaret(TDoc &doc);
// Skips paragraphs of merged-away cells, clamps the offset, locates and applies.
void SetCaretPos(CaretMoveContext &context, int32_t par, int32_t offset, int flags,
                 int32_t lineHint);
void MoveCaretToLineStart(CaretMoveContext &context, const TTextPos &position, int flags);
void MoveCaretToLineEnd(CaretMoveContext &context, const TTextPos &position, int flags);
// key is the virtual key that caused the move, 0 when none.
void MoveCaret(CaretMoveContext &context, TTextPos position, int mode, int32_t key);

// Where caret movement may go: the body and the notes (wholeDocument) or the caret's
// story, or the header or footer being edited; an end hidden under a collapsed heading
// moves to the end of the last visible paragraph before it.
void GetNavigableRange(CaretMoveContext &context, bool wholeDocument, TTextRange &range);

// After a zoom, view mode or option change: every line and page is dropped, the caret
// is located and applied again without a screen update, and the window repainted.
void RelayoutAll(CaretMoveContext &context);
