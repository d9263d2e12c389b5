#pragma once
// The saved view of the pane of a split window that is not live: its selection (the
// fragment itself), caret, scroll origin, zoom and view mode. Edits made in the live pane
// move the saved selection and caret with the text, so the pane shows the same text when
// it becomes live again.
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"

#include <cstdint>

class TSplitView_PaneData : public TCompoundFragment
{
public:
    TTextPos Caret{};
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    int32_t Zoom = 100;
    uint8_t ZoomMode = 0;
    uint8_t ViewMode = 0;

    // The text of removed was replaced by text spanning inserted (same start).
    void MoveWithText(const TTextRange &removed, const TTextRange &inserted);
    // Selection, caret, scroll, zoom and view mode of other.
    void CopyState(const TSplitView_PaneData &other);
};
