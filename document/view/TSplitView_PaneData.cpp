/*
 * Keeps the saved selection and caret of a pane in step with edits, and copies a whole pane state.
 */
#include "document/view/TSplitView_PaneData.h"

void TSplitView_PaneData::MoveWithText(const TTextRange &removed, const TTextRange &inserted)
{
    AdjustForReplace(removed, inserted);
    // The caret moves as the end of a range would.
    TCompoundFragment caret;
    // An empty range serves as the caret, so the fragment's own adjustment rules apply to it.
    caret.SetRange(Caret.Par, Caret.Offset, Caret.Par, Caret.Offset);
    caret.AdjustForReplace(removed, inserted);
    Caret.Par = caret.GetRange(0)->End.Par;
    Caret.Offset = caret.GetRange(0)->End.Offset;
}

void TSplitView_PaneData::CopyState(const TSplitView_PaneData &other)
{
    Assign(other);
    Caret = other.Caret;
    ScrollX = other.ScrollX;
    ScrollY = other.ScrollY;
    Zoom = other.Zoom;
    ZoomMode = other.ZoomMode;
    ViewMode = other.ViewMode;
}
