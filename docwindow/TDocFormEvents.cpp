// The window messages of a document window: size changes, focus, activation, the
// cancel-mode message and closing.
#include "document/DocumentLayout.h"
#include "document/DocumentSettings.h"
#include "document/InterfaceUpdates.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperation.h"
#include "document/view/CaretAndView.h"
#include "docwindow/ClipNameCompletionHook.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/TVovurAvuzForm.h"
#include "docwindow/rulers/TRuler.h"
#include "editing/SplitView.h"
#include "foundation/ProgramEvents.h"
#include "platform/WindowMessage.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>

namespace {

// Mouse modes that losing the focus or a cancel-mode message ends.
constexpr uint32_t kFocusLossModes =
    0x1 | 0x2 | 0x4 | 0x20 | 0x200 | 0x400 | 0x40000 | 0x80000 | 0x0F000000;
// A cancel-mode message ends two bits more than losing the focus does, so a mode held in 0x80 or
// 0x10000 outlives a focus change.
constexpr uint32_t kCancelModeModes = kFocusLossModes | 0x80 | 0x10000;

constexpr int32_t kEasyHandReleaseEvent = 10060;

const WideString kSaveChangesText = u"Document \"%s\" has been modified. Save changes?";

WideString SaveChangesQuestion(const TDoc &doc)
{
    WideString name = doc.GetFilePath();
    if (name.empty())
        name = doc.MakeUntitledFileName();
    WideString text = kSaveChangesText;
    // The name is spliced in rather than formatted, so a percent sign in a file name stays plain
    // text. The template must contain %s: without it find returns npos and replace throws.
    text.replace(text.find(u"%s"), 2, name);
    return text;
}

bool IsOperationNamed(const TOperation *operation, TOperationName name)
{
    return operation != nullptr && operation->Name == name;
}

} // namespace

// Tells whether closing loses nothing worth a question. A modified document still passes if its
// only history entry is the header and footer operation, or if it stands one step past the saved
// state and that step locked the selection or was fast navigation. With SavedMarker 4, Index 5 can
// pass but Index 6 asks.
bool MayCloseWithoutAsking(const TDoc &doc)
{
    if (!doc.Modified() || doc.StateFlag(sfRevoveZedu))
        return true;
    const TOperationHistory &history = doc.History();
    if (history.Count() == 1 && IsOperationNamed(history.At(0), onHeaderAndFooter))
        return true;
    const TOperation *last = history.UndoEntry();
    return history.Index() == history.SavedMarker + 1 &&
           (IsOperationNamed(last, onLockSelection) || IsOperationNamed(last, onFastNavigation));
}

// Writes canClose only to refuse the close or to pass on the result of a save. The other paths
// leave it as it came in, so the caller must set it to true first.
void TDocForm::FormCloseQuery(bool &canClose)
{
    DocFormHost &host = GetDocFormHost();
    if (host.IsCustomizingToolbars()) {
        canClose = false;
        return;
    }
    // The null test comes first because the last test dereferences doc_.
    if (doc_ == nullptr || host.IsClosingForDriveRemoval() || MayCloseWithoutAsking(*doc_))
        return;
    host.ActivateDocumentWindow(*doc_);
    switch (host.AskYesNoCancel(SaveChangesQuestion(*doc_))) {
    case TSaveAnswer::Yes:
        // A save that reports false keeps the window open, so the changes are not lost with it.
        canClose = host.SaveDocument(*doc_);
        break;
    case TSaveAnswer::No:
        break;
    case TSaveAnswer::Cancel:
        canClose = false;
        break;
    }
}

void TDocForm::closeEvent(QCloseEvent *event)
{
    // The document decides when its window goes: Qt neither hides nor frees it here.
    event->ignore();
    if (SystemDragRunning())
        return DeferCloseUntilDragEnds();
    bool canClose = true;
    FormCloseQuery(canClose);
    // The notification comes last, and nothing of the window is used after it.
    if (canClose && doc_ != nullptr)
        GetDocFormHost().DocumentWindowClosed(*doc_);
}

// Counts how deep event handling is nested. An event delivered while another is being handled
// takes the count from 1 to 2 and back, so it reaches zero only when the outermost one returns.
// The early return for DeferredDelete skips the count because the decrement would write to a freed
// object.
bool TDocForm::event(QEvent *event)
{
    // Nothing of the window is left to touch after the event that frees it.
    if (event->type() == QEvent::DeferredDelete)
        return TCommandForm::event(event);
    ++handlingEvents_;
    const bool handled = HandleEvent(event);
    --handlingEvents_;
    return handled;
}

// Tool tips and Tab are consumed here. The cancel-mode message and the mouse leaving are acted on
// and then still go to the base class.
bool TDocForm::HandleEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        CMHintShow({at.x(), at.y()});
        return true;
    }
    if (event->type() == platform::WindowMessageEvent::EventType() &&
        static_cast<platform::WindowMessageEvent *>(event)->message == platform::WM_CANCELMODE)
        WMCancelMode();
    // The mouse left the window: no heading is under it, and its collapse marker goes.
    if (event->type() == QEvent::Leave && doc_)
        ShowHeadingHover(THitTestInfo{});
    // Tab and Shift+Tab are keys of the document, not focus moves.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports Shift+Tab as Key_Backtab. QWidget::event would try a focus move with either
        // key first, so the key handler is called directly.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return TCommandForm::event(event);
}

// Ends the mouse modes in progress together with their feedback. The steps that depend on
// StateFlags read them while they are still set; the mode bits go only near the end.
void TDocForm::WMCancelMode()
{
    if (!IsLive())
        return;
    // Taken before anything is cancelled: the ruler calls and the clearing of StateFlags below
    // would otherwise hide that a mode was active, and the caret would not be recreated.
    const bool modeActive = (StateFlags & dfsCaretBlockingModes) != 0 || RulerDragging();
    Ruler->WMCancelMode();
    VerRuler->WMCancelMode();
    StopAutoScroll();
    CancelFeedback();
    DocSelection selection(*doc_);
    if (StateFlags & dfsDragSelect)
        selection.SnapAnchorToSelection();
    selection.ForgetRememberedSelection();
    if (StateFlags & dfsDragStatusShown) {
        GetDocFormHost().ShowStatusMessage({});
        StateFlags &= ~dfsDragStatusShown;
    }
    if (StateFlags & (dfsAnchorDrag | dfsWrapPointDrag))
        EndShapeDragFeedback();
    if (middleScrollTimer_)
        middleScrollTimer_->stop();
    // The release event is fired only if the hand really panned, not for a press without movement.
    if ((StateFlags & dfsEasyHand) && easyHandPanned_)
        FireProgramEvent(kEasyHandReleaseEvent);
    StateFlags &= ~kCancelModeModes;
    // The grab is released only if this window holds it, so another widget's grab is left alone.
    if (mouseGrabber() == this)
        releaseMouse();
    if (modeActive)
        RecreateCaret();
}

void TDocForm::focusInEvent(QFocusEvent *event)
{
    TCommandForm::focusInEvent(event);
    // Set before the live test, so the focus is recorded even for a window that can't show a caret
    // yet.
    focused_ = true;
    if (!IsLive())
        return;
    if (CaretAllowed())
        RecreateCaret();
    GetInterfaceUpdates().RequestUIUpdate();
}

void TDocForm::focusOutEvent(QFocusEvent *event)
{
    TCommandForm::focusOutEvent(event);
    focused_ = false;
    HideVovurAvuzPopup();
    GetClipNameCompletion().Hide();
    HideCaret();
    // The caret is destroyed, not just hidden; focusInEvent builds a new one through
    // RecreateCaret.
    caret_.Destroy();
    // While dfsOleDragOwn is set the mode bits stay, so a focus change during that drag does not
    // end its modes.
    if ((StateFlags & dfsOleDragOwn) == 0)
        StateFlags &= ~kFocusLossModes;
    if (mouseGrabber() == this)
        releaseMouse();
    StopAutoScroll();
    CancelFeedback();
}

// On activation of a live window, takes the focus and stores the document's view settings as
// defaults. Deactivation only clears the active document.
void TDocForm::WMMDIActivate(bool activating)
{
    if (activating && IsLive()) {
        GetInterfaceUpdates().RequestUIUpdate();
        setFocus();
        // Print preview is never stored as the default view mode: a document in preview
        // contributes the mode it had before.
        const uint8_t viewMode = doc_->PrintPreview() ? doc_->ViewModeBeforePreview()
                                                      : static_cast<uint8_t>(doc_->ViewMode());
        if (doc_->PrintPreview())
            GetDocumentSettings().StorePreviewZoom(doc_->Zoom(), doc_->ZoomMode());
        const bool plainText = doc_->Format() == dfText;
        const DocumentOptions &options = GetDocumentSettings().Options();
        // Plain text and the other formats each have their own option and their own stored
        // default.
        if (plainText ? options.RememberTextViewMode : options.RememberViewMode)
            GetDocumentSettings().StoreDefaultViewMode(plainText, viewMode);
        GetInterfaceUpdates().RequestUIUpdate();
    }
    // The active document follows the window even when it is not live.
    GetDocFormHost().SetActiveDocument(activating ? doc_ : nullptr);
}

void TDocForm::resizeEvent(QResizeEvent *event)
{
    TCommandForm::resizeEvent(event);
    // The new image starts with undefined pixels and has lost whatever was drawn on the old one.
    // The caret and feedback are told so, and the two flags are cleared so that no later call
    // tries to erase a mark that is gone.
    surface_ = QImage(event->size(), QImage::Format_RGB32);
    caret_.SurfaceReplaced();
    feedback_.SurfaceReplaced();
    StateFlags &= ~(dfsDropCaret | dfsAutoScrollMark);
    // Assigned rather than united, since the old region belonged to the old size. An 800 by 600
    // window gets the region 0, 0, 800, 600.
    pending_ = platform::Region({0, 0, surface_.width(), surface_.height()});
    if (IsLive())
        SizeChanged();
}

// Needs a live document; resizeEvent checks that. Controls are arranged before the layout, which
// works with the space they leave, and the whole surface is invalidated afterwards.
void TDocForm::SizeChanged()
{
    const bool shown = isVisible();
    // The answer is kept in shown so that the push here and the pop at the end stay paired, even
    // if visibility changes in between.
    if (shown)
        doc_->PushStateFlagOff(sfShown);
    ArrangeControls();
    if (DocFormPaintingSlot().Installed() && caret_.Exists())
        caret_.SetPos(DocToClient(GetDocFormPainting().ComputeCaretPoint(*doc_)));
    if (HasDocumentLayout()) {
        // The scroll bars follow the view's size, which the first arrangement finds: a
        // window arranged before it has none, so it arranges once more.
        const bool firstArrangement = doc_->Extent == TPoint{};
        LayOutForSize();
        if (firstArrangement) {
            ArrangeControls();
            LayOutForSize();
        }
    }
    Invalidate(platform::Region({0, 0, surface_.width(), surface_.height()}));
    GetInterfaceUpdates().RequestUIUpdate();
    if (shown)
        doc_->PopStateFlag();
}

void TDocForm::LayOutForSize()
{
    // The flag is on only while the layout runs, as SizeChanged arranges the controls itself. This
    // push nests inside the one for sfShown, so each pop must take off just its own entry.
    doc_->PushStateFlagOn(sfNoArrangeControls);
    LayOutForPaneSize(*doc_);
    doc_->PopStateFlag();
}
