/*
 * Sets the document's caret, selection and anchor together, then brings the window into line with
 * them.
 */
#include "editing/CaretPlacement.h"

#include "document/EditFollowUps.h"
#include "document/InterfaceUpdates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/view/CaretHost.h"

namespace {
constexpr int32_t kScrollNormal = 0;
}

void PlaceCaret(TDoc &doc, const TTextPos &pos, const TTextRange *selected)
{
    doc.Caret = pos;
    if (selected) {
        doc.Selection().SetRange(selected->Start.Par, selected->Start.Offset, selected->End.Par,
                                 selected->End.Offset);
        // The anchor takes the end opposite the caret; a caret at neither end gets the start.
        doc.Anchor = PosEqual(pos, selected->Start) ? selected->End : selected->Start;
    } else {
        doc.Selection().SetRange(pos.Par, pos.Offset, pos.Par, pos.Offset);
        doc.Anchor = pos;
    }
    ShowPlacedCaret(doc);
}

void ShowPlacedCaret(TDoc &doc)
{
    // Without a window the document's state is still set and only the display steps are left out.
    if (!doc.Window())
        return;
    GetEditFollowUps().UpdateSelectionState(doc);
    if (HasPostEditLayout()) {
        // The caret is located before the view scrolls to it.
        GetPostEditLayout().LocateCaret(doc);
        GetPostEditLayout().ScrollCaretIntoView(doc, kScrollNormal);
    }
    GetCaretHost().RecreateCaret(doc);
    GetInterfaceUpdates().RequestRepaint();
    GetInterfaceUpdates().RequestUIUpdate();
}
