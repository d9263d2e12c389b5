/*
 * Tells whether a window's caret is in view and refreshes the display after a move: the scroll
 * comes first, then the caret is recreated and the selection matches updated.
 */
#include "docwindow/FormCaretMover.h"

#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "editing/SelectionMatches.h"
#include "layout/caret/CaretScrolling.h"

bool FormCaretDisplay::IsCaretInView(TDoc &doc)
{
    // Without a painting service no caret point can be computed, so the caret counts as in view.
    if (!DocFormPaintingSlot().Installed())
        return true;
    DocFormPainting &painting = GetDocFormPainting();
    const TPoint point = painting.ComputeCaretPoint(doc);
    // Only the width and height are taken from the form's caret; the place comes from the computed
    // point.
    const platform::PixelRect caret = form_.Caret().Rect();
    return ::IsCaretInView(doc,
                           {point.x, point.y, point.x + caret.Width(), point.y + caret.Height()});
}

void FormCaretDisplay::UpdateCaretDisplay(TDoc &doc, bool)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, ScrollMode);
    form_.RecreateCaret();
    UpdateSelectionMatches(doc);
}
