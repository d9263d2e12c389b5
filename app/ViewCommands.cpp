/*
 * Routes view commands to the modules that carry them and runs the status bar, view mode and
 * ten-percent zoom commands itself. Executing, the carried test and the state query each walk the
 * same modules, so a new group of commands has to be added to all three. Commands with a data
 * record take a separate path to the zoom functions.
 */
#include "app/ViewCommands.h"

#include "app/BoardViewCommands.h"
#include "app/ColorModeCommands.h"
#include "app/DocumentFormOf.h"
#include "app/DocumentSession.h"
#include "app/HeaderFooterCommands.h"
#include "app/RulerCommands.h"
#include "app/ScrollBarCommands.h"
#include "app/SplitViewCommands.h"
#include "app/TCommandManager.h"
#include "app/ToolbarControlCommands.h"
#include "app/ToolbarViewCommands.h"
#include "app/UIUpdate.h"
#include "app/ZoomCommand.h"
#include "document/CaretAndView.h"
#include "docwindow/ZoomStep.h"

namespace {

constexpr int kViewDataSubBand = 2;
// The key flags that choose the Magnifying Glass's 10 % step.
constexpr uint32_t kTenPercentKeys = 0x9;

// Relies on the view mode ids being consecutive; an id inserted between the two ends would count
// as a view mode.
bool IsViewModeCommand(TCommandId id)
{
    return id >= kCmdDraftView && id <= kCmdDraftViewWrapToWindow;
}

// The view mode that one of the three view commands selects.
uint8_t ViewModeOf(TCommandId id)
{
    switch (id) {
    case kCmdDraftView:
        return vmDraft;
    case kCmdPrintLayoutView:
        return vmPrintLayout;
    default:
        // Other ids end up here too, so callers check IsViewModeCommand first.
        return vmDraftWrapped;
    }
}

// Without a running session the bar counts as hidden.
bool StatusBarShown()
{
    const MainWindowHosts *hosts = RunningSessionHosts();
    return hosts != nullptr && hosts->StatusBarShown();
}

void ToggleStatusBar()
{
    if (MainWindowHosts *hosts = RunningSessionHosts())
        hosts->ShowStatusBar(!hosts->StatusBarShown());
}

// The document laid out anew shows at once, its caret where the new layout puts it.
void SetViewMode(TDoc &doc, TCommandId id)
{
    doc.SetViewMode(ViewModeOf(id));
    GetCaretAndView().Repaint(doc);
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void MagnifyByTenPercent(TDoc &doc, bool zoomIn)
{
    if (TDocForm *form = DocumentFormOf(doc))
        form->MagnifyAt(kMagnifyAtCentre, 0, kTenPercentKeys, zoomIn);
}

} // namespace

bool ExecuteViewCommand(TCommandId id)
{
    if (HeaderFooterCommandCarried(id))
        return ExecuteHeaderFooterCommand(id);
    if (BoardViewCommandCarried(id))
        return ExecuteBoardViewCommand(id);
    // These groups return before the shared UpdateUINow at the end, so the split view asks for its
    // own update.
    if (SplitViewCommandCarried(id)) {
        ExecuteSplitViewCommand(id);
        UpdateUINow();
        return true;
    }
    if (ToolbarViewCommandCarried(id)) {
        ExecuteToolbarViewCommand(id);
        return true;
    }
    // The target document may be null. The status bar, color mode, scroll bar and ruler branches
    // run without it, while view modes and zoom steps then fall through to false.
    TDoc *doc = GetCommandTargetDoc();
    if (id == kCmdStatusBar)
        ToggleStatusBar();
    else if (ColorModeCommandCarried(id))
        ExecuteColorModeCommand(id);
    else if (ScrollBarCommandCarried(id))
        ExecuteScrollBarCommand(id);
    else if (RulerCommandCarried(id))
        ExecuteRulerCommand(id);
    else if (doc != nullptr && IsViewModeCommand(id))
        SetViewMode(*doc, id);
    else if (doc != nullptr && (id == kCmdDecreaseZoomFactor10 || id == kCmdIncreaseZoomFactor10))
        MagnifyByTenPercent(*doc, id == kCmdIncreaseZoomFactor10);
    else
        return false;
    UpdateUINow();
    return true;
}

// Doesn't look at the target document, so a view mode id is carried even when ExecuteViewCommand
// returns false for lack of one.
bool ViewCommandCarried(TCommandId id)
{
    return id == kCmdStatusBar || IsViewModeCommand(id) || id == kCmdDecreaseZoomFactor10 ||
           id == kCmdIncreaseZoomFactor10 || HeaderFooterCommandCarried(id) ||
           ScrollBarCommandCarried(id) || BoardViewCommandCarried(id) || RulerCommandCarried(id) ||
           SplitViewCommandCarried(id) || ColorModeCommandCarried(id) ||
           ToolbarViewCommandCarried(id);
}

int ViewCommandState(TCommandId id)
{
    if (id == kCmdStatusBar)
        return StatusBarShown() ? 1 : 0;
    if (ScrollBarCommandCarried(id))
        return ScrollBarCommandState(id);
    if (ToolbarViewCommandCarried(id))
        return ToolbarViewCommandState(id);
    if (ColorModeCommandCarried(id))
        return ColorModeCommandState(id);
    if (RulerCommandCarried(id))
        return RulerCommandState(id);
    // A negative state passes the query on to the next group, while 0 is a real answer, meaning
    // unchecked.
    if (const int state = HeaderFooterCommandState(id); state >= 0)
        return state;
    if (const int state = BoardViewCommandState(id); state >= 0)
        return state;
    if (SplitViewCommandCarried(id))
        return SplitViewCommandState(id);
    const TDoc *doc = GetCommandTargetDoc();
    // Zoom steps also end here and give 0, as they have no checked state.
    return doc != nullptr && IsViewModeCommand(id) && doc->ViewMode() == ViewModeOf(id) ? 1 : 0;
}

// The id alone decides which record type the data is cast to, so the caller must pass the matching
// one. Null data or no target document does nothing.
void ExecuteViewDataCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr)
        return;
    if (id == kCmdZoom)
        SetZoomFromRecord(*doc, *static_cast<const TZoomRecord *>(data));
    else if (id == kCmdZoomByStep)
        ApplyZoomStep(*doc, *static_cast<const TZoomAtRecord *>(data));
    else
        return;
    UpdateUINow();
}

void InstallViewCommands(TCommandManager &manager)
{
    manager.SetBandExecutor(cbView, WithToolbarControls(ExecuteViewCommand));
    manager.SetParamHandler(kViewDataSubBand, ExecuteViewDataCommand);
}
