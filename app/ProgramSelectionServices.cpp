#include "app/ProgramSelectionServices.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/CaretAndView.h"
#include "document/PostEditLayout.h"
#include "editing/FormatBrush.h"

int32_t ProgramSelectionServices::MouseMode() const
{
    return GetCommandManager().MouseMode();
}

// Typed text takes the brush's format while the Format Brush mode is on.
const TCharAttrs *ProgramSelectionServices::FormatBrushCharFormat() const
{
    return GetCommandManager().MouseMode() == mmFormatBrush ? &FormatBrush().CharAttrs : nullptr;
}

// The whole window, as for edits: partial repaints are an optimisation.
void ProgramSelectionServices::RepaintRange(TDoc &doc, const TTextRange &)
{
    GetCaretAndView().Repaint(doc);
}

void ProgramSelectionServices::RequestUIUpdate(TDoc &)
{
    ::RequestUIUpdate();
}

// The selection's moving end is where the caret stands.
void ProgramSelectionServices::ScrollSelectionIntoView(TDoc &doc)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, 0);
}
