#include "app/ProgramSelectionServices.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/CaretAndView.h"
#include "document/PostEditLayout.h"

int32_t ProgramSelectionServices::MouseMode() const
{
    return GetCommandManager().MouseMode();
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
