// The caret of a document window: when one may exist, and its rebuilding, showing and
// hiding. Showing is deferred to the main window's idle step, so that a burst of input
// produces one caret update.
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"

namespace {
// Bit of the spotlight option word: no caret while the spotlight is on.
constexpr uint32_t kSpotlightHidesCaret = 0x100;
} // namespace

bool TDocForm::CaretAllowed() const
{
    return focused_ && doc_ != nullptr && !previewView_ && !HasSelection(*doc_) &&
           (StateFlags & dfsCaretBlockingModes) == 0 && !RulerDragging() &&
           !GetDocFormHost().CaretBlockedByDocument(*doc_);
}

bool TDocForm::ScheduleShowCaret()
{
    StateFlags &= ~dfsCaretPending;
    if (CaretAllowed())
        StateFlags |= dfsCaretPending;
    return (StateFlags & dfsCaretPending) != 0;
}

void TDocForm::ShowCaret()
{
    const DocFormHost &host = GetDocFormHost();
    if (host.IsCustomizingToolbars())
        return;
    if (doc_ != nullptr && doc_->Spotlight() && (host.SpotlightOptions() & kSpotlightHidesCaret))
        return;
    caret_.Show();
    StateFlags = (StateFlags & ~dfsCaretPending) | dfsCaretShown;
}

void TDocForm::HideCaret()
{
    if ((StateFlags & dfsCaretShown) == 0)
        return;
    caret_.Hide();
    StateFlags &= ~dfsCaretShown;
}

void TDocForm::RecreateCaret()
{
    if (!IsLive() || !DocFormPaintingSlot().Installed())
        return;
    DocFormPainting &painting = GetDocFormPainting();
    if (focused_) {
        HideCaret();
        caret_.Destroy();
    }
    const QImage bitmap = painting.UpdateCaretShape(*doc_);
    if (focused_)
        caret_.Create(bitmap);
    const TPoint point = painting.ComputeCaretPoint(*doc_);
    if (focused_) {
        caret_.SetPos(DocToClient(point));
        ScheduleShowCaret();
    }
}
