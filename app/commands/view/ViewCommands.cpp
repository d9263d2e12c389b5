/*
 * Gathers the commands of the view band behind one executor, one availability test and one state
 * function. Each offers the id to the specialised command groups and handles the remaining ids
 * itself: status bar, full screen, view modes, zoom, spotlight and view flags. Zoom choices become
 * a TZoomRecord sent with kCmdZoom, which ExecuteViewDataCommand applies to the target document
 * and its side-by-side partner. InstallViewCommands has to register both executors with the
 * command manager before any of this can run.
 */
#include "app/commands/view/ViewCommands.h"

#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/commands/format/HeaderFooterCommands.h"
#include "app/commands/view/BoardViewCommands.h"
#include "app/commands/view/ColorModeCommands.h"
#include "app/commands/view/DocBarCommands.h"
#include "app/commands/view/RulerCommands.h"
#include "app/commands/view/ScrollBarCommands.h"
#include "app/commands/view/SplitViewCommands.h"
#include "app/commands/view/ToolbarControlCommands.h"
#include "app/commands/view/ToolbarViewCommands.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/TargetViewControls.h"
#include "app/core/UIUpdate.h"
#include "app/program/ProgramOptions.h"
#include "app/shell/SpotlightView.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "document/selection/DocSelection.h"
#include "document/view/CaretAndView.h"
#include "docwindow/ZoomStep.h"
#include "editing/WhiteSpaceView.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TSpotlightForm.h"
#include "services/dialogs/ZoomDialogs.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// The group of view commands that arrive with a data record, handled by ExecuteViewDataCommand.
constexpr int kViewDataSubBand = 2;
// View "Flags": white space between pages hidden.
constexpr int32_t kViewFlagWhiteSpaceHidden = 0x8;
// The key flags that choose the Magnifying Glass's 10 % step.
constexpr uint32_t kTenPercentKeys = 0x9;

// Relies on the view mode ids being consecutive.
bool IsViewModeCommand(TCommandId id)
{
    return id >= kCmdDraftView && id <= kCmdDraftViewWrapToWindow;
}

// The view mode that one of the three view commands selects.
uint8_t ViewModeOf(TCommandId id)
{
    // The default stands for the third command, so the id has to pass IsViewModeCommand first.
    switch (id) {
    case kCmdDraftView:
        return vmDraft;
    case kCmdPrintLayoutView:
        return vmPrintLayout;
    default:
        return vmDraftWrapped;
    }
}

// The view flags the band switches on and off.
struct ViewFlagCommand
{
    TCommandId id;
    int32_t flag;
};
// Both the toggling and the check marks use this table, so a plain flag command needs only a new
// row, plus a branch in ToggleViewFlag if the documents must be redrawn.
constexpr ViewFlagCommand kViewFlagCommands[] = {
    {kCmdSpecialSymbols, 0x40},
    {kCmdPageMarginBorders, 0x20},
    {kCmdStatusBarMaximumWidth, 0x20000},
};

const ViewFlagCommand *ViewFlagCommandOf(TCommandId id)
{
    for (const ViewFlagCommand &command : kViewFlagCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The painting reads the flags from the documents' options, which take them anew.
void ToggleViewFlag(const ViewFlagCommand &command)
{
    GetOptionsHolder().View.Flags ^= command.flag;
    // The flag must be changed before this call, or the documents would take over the old value
    // and the repaint would show it.
    ApplyOptionsToLayers();
    if (command.id == kCmdSpecialSymbols) {
        for (TDoc *doc : OpenDocumentList())
            GetCaretAndView().Repaint(*doc);
    } else if (command.id == kCmdPageMarginBorders) {
        RefreshAllDocumentWindows();
    }
}

// Every document's pages change: print layout shows the text only, or whole pages again.
void ToggleWhiteSpace()
{
    GetOptionsHolder().View.Flags ^= kViewFlagWhiteSpaceHidden;
    ApplyOptionsToLayers();
    for (TDoc *doc : OpenDocumentList())
        RelayoutForWhiteSpace(*doc);
}

} // namespace

// Toggles only when the white space is hidden, so calling it again changes nothing.
void ShowHiddenWhiteSpace()
{
    if (GetOptionsHolder().View.Flags & kViewFlagWhiteSpaceHidden)
        ToggleWhiteSpace();
}

namespace {

// The presets run from page width to 100 %, with consecutive ids.
bool IsZoomPreset(TCommandId id)
{
    return id >= kCmdZoomPageWidth && id <= kCmdZoom100;
}

bool StatusBarShown()
{
    const SessionWindows *windows = RunningSessionWindows();
    return windows != nullptr && windows->StatusBarShown();
}

// The "Ctrls" byte of the status bar in the view options of the document's kind.
constexpr size_t kStatusBarByte = 3;

void ToggleStatusBar()
{
    SessionWindows *windows = RunningSessionWindows();
    if (windows == nullptr)
        return;
    // The new state is the opposite of what the window shows, not of the stored byte, which is
    // then set to match for the target document's kind of window.
    const bool shown = !windows->StatusBarShown();
    windows->ShowStatusBar(shown);
    TargetViewControls().Ctrls[kStatusBarByte] = shown ? 1 : 0;
}

void ToggleFullScreen()
{
    if (SessionWindows *windows = RunningSessionWindows())
        windows->ToggleFullScreen();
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
    // A document without a window is left as it is.
    if (TDocForm *form = DocumentFormOf(doc))
        form->MagnifyAt(kMagnifyAtCentre, 0, kTenPercentKeys, zoomIn);
}

void EditSpotlightSettings()
{
    TViewOptions &view = GetOptionsHolder().View;
    ShowSpotlightSettingsDialog(view.Spotlight, view.SpotlightH);
    // The windows are refreshed however the dialog ends.
    RefreshAllDocumentWindows();
}

// The two documents side by side share their zoom: the partner takes it too, once.
void ZoomWithPartner(TDoc &doc, const TZoomRecord &record)
{
    SetZoomFromRecord(doc, record);
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr || !dispatcher->SideBySide().Involves(doc))
        return;
    const SideBySideView &view = dispatcher->SideBySide();
    // The partner is whichever of the two is not this document. Its zoom is set directly, not by
    // another command, so the change cannot bounce back.
    TDoc *partner = view.First() == &doc ? view.Second() : view.First();
    if (partner != nullptr)
        SetZoomFromRecord(*partner, record);
}

} // namespace

// Packs a preset into one number: page width gives 1 * kZoomFitUnit and the id after it 2 *
// kZoomFitUnit, while the 100 % command gives a plain 100.
int32_t ZoomPresetValue(TCommandId id)
{
    return id == kCmdZoom100 ? 100 : (id - kCmdZoomPageWidth + 1) * kZoomFitUnit;
}

// Unpacks such a number. 2 * kZoomFitUnit becomes Kind 2 with Percent left at its default; a value
// below the unit, such as 100, becomes the Percent with Kind left at its default.
TZoomRecord ZoomRecordOfValue(int32_t value)
{
    TZoomRecord record;
    if (value >= kZoomFitUnit)
        record.Kind = static_cast<uint8_t>(value / kZoomFitUnit);
    else
        record.Percent = value;
    return record;
}

// The first group that carries the id runs it. False means that nothing here took the command,
// which is also the answer when a command needs a document and there is none; the wrapper from
// WithToolbarControls then tries its own substitutes.
bool ExecuteViewCommand(TCommandId id)
{
    if (HeaderFooterCommandCarried(id))
        return ExecuteHeaderFooterCommand(id);
    if (BoardViewCommandCarried(id))
        return ExecuteBoardViewCommand(id);
    // The split commands do not update the interface themselves, unlike the board, toolbar and
    // document bar groups around them.
    if (SplitViewCommandCarried(id)) {
        ExecuteSplitViewCommand(id);
        UpdateUINow();
        return true;
    }
    if (ToolbarViewCommandCarried(id)) {
        ExecuteToolbarViewCommand(id);
        return true;
    }
    if (DocBarViewCommandCarried(id)) {
        ExecuteDocBarViewCommand(id);
        return true;
    }
    if (id == kCmdRevoveZedu) {
        ToggleRevoveZeduWindow();
        UpdateUINow();
        return true;
    }
    // May be null, so the branches that use the document test it first; the status bar, flags and
    // presets work without one.
    TDoc *doc = GetCommandTargetDoc();
    if (id == kCmdStatusBar)
        ToggleStatusBar();
    else if (const ViewFlagCommand *flag = ViewFlagCommandOf(id))
        ToggleViewFlag(*flag);
    else if (id == kCmdFullScreen)
        ToggleFullScreen();
    else if (id == kCmdHideShowWhiteSpace)
        ToggleWhiteSpace();
    else if (IsZoomPreset(id)) {
        // Going through kCmdZoom rather than setting the zoom here lets a side-by-side partner
        // follow.
        TZoomRecord record = ZoomRecordOfValue(ZoomPresetValue(id));
        ExecuteCommandWithParam(kCmdZoom, &record);
    } else if (ColorModeCommandCarried(id))
        ExecuteColorModeCommand(id);
    else if (ScrollBarCommandCarried(id))
        ExecuteScrollBarCommand(id);
    else if (RulerCommandCarried(id))
        ExecuteRulerCommand(id);
    else if (doc != nullptr && IsViewModeCommand(id))
        SetViewMode(*doc, id);
    else if (doc != nullptr && (id == kCmdDecreaseZoomFactor10 || id == kCmdIncreaseZoomFactor10))
        MagnifyByTenPercent(*doc, id == kCmdIncreaseZoomFactor10);
    else if (id == kCmdSpotlightSettings)
        EditSpotlightSettings();
    else if (doc != nullptr && SpotlightCommandCarried(id))
        ExecuteSpotlightCommand(id, *doc);
    else if (doc != nullptr && id == kCmdShowMoreSelections)
        DocSelection(*doc).ScrollSelectionIntoView();
    else if (doc != nullptr && id == kCmdShowZoomDialog)
        ShowZoomDialog(
            *doc,
            [](int32_t percent, int32_t kind) {
                // The dialog's choice takes the same route as the presets.
                TZoomRecord record{percent, static_cast<uint8_t>(kind)};
                ExecuteCommandWithParam(kCmdZoom, &record);
            },
            [] { ShowDefaultZoomDialog(GetOptionsHolder().View.DefZoom); });
    else
        return false;
    // Shared by all branches of the chain above; the groups that returned earlier have seen to
    // their own updates.
    UpdateUINow();
    return true;
}

// Must name every id that ExecuteViewCommand handles, so a new command is added in both places. It
// does not ask for a document: a view mode is carried even when none is open.
bool ViewCommandCarried(TCommandId id)
{
    return id == kCmdStatusBar || ViewFlagCommandOf(id) != nullptr || id == kCmdFullScreen ||
           IsZoomPreset(id) || IsViewModeCommand(id) || id == kCmdDecreaseZoomFactor10 ||
           id == kCmdIncreaseZoomFactor10 || id == kCmdShowZoomDialog ||
           id == kCmdSpotlightSettings || SpotlightCommandCarried(id) ||
           HeaderFooterCommandCarried(id) || ScrollBarCommandCarried(id) ||
           BoardViewCommandCarried(id) || RulerCommandCarried(id) || SplitViewCommandCarried(id) ||
           ColorModeCommandCarried(id) || ToolbarViewCommandCarried(id) ||
           DocBarViewCommandCarried(id) || id == kCmdRevoveZedu || id == kCmdHideShowWhiteSpace ||
           id == kCmdShowMoreSelections;
}

int ViewCommandState(TCommandId id)
{
    if (id == kCmdStatusBar)
        return StatusBarShown() ? 1 : 0;
    if (const ViewFlagCommand *flag = ViewFlagCommandOf(id))
        return (GetOptionsHolder().View.Flags & flag->flag) != 0 ? 1 : 0;
    if (id == kCmdFullScreen)
        return GetCommandFacts().FullScreen() ? 1 : 0;
    if (IsZoomPreset(id)) {
        const TDoc *doc = GetCommandTargetDoc();
        const TZoomRecord preset = ZoomRecordOfValue(ZoomPresetValue(id));
        // For a fitting preset the kind alone decides. For a percentage the number must match too,
        // so 100 % is not checked at a zoom of 120.
        return doc != nullptr && doc->ZoomMode() == preset.Kind &&
                       (preset.Kind != zmPercent || doc->Zoom() == preset.Percent)
                   ? 1
                   : 0;
    }
    if (ScrollBarCommandCarried(id))
        return ScrollBarCommandState(id);
    if (ToolbarViewCommandCarried(id))
        return ToolbarViewCommandState(id);
    if (DocBarViewCommandCarried(id))
        return DocBarViewCommandState(id);
    if (ColorModeCommandCarried(id))
        return ColorModeCommandState(id);
    if (RulerCommandCarried(id))
        return RulerCommandState(id);
    // These two groups are asked for a state directly; a negative answer means the id is not
    // theirs and the search goes on.
    if (const int state = HeaderFooterCommandState(id); state >= 0)
        return state;
    if (const int state = BoardViewCommandState(id); state >= 0)
        return state;
    if (SplitViewCommandCarried(id))
        return SplitViewCommandState(id);
    if (SpotlightCommandCarried(id))
        return SpotlightCommandState(id);
    const TDoc *doc = GetCommandTargetDoc();
    // Only the view modes are left to be checked here; any other id gives 0.
    return doc != nullptr && IsViewModeCommand(id) && doc->ViewMode() == ViewModeOf(id) ? 1 : 0;
}

// The id alone tells what data points to: a TZoomRecord for kCmdZoom, a TZoomAtRecord for
// kCmdZoomByStep. The casts cannot verify this, so the sender must pass the matching type.
void ExecuteViewDataCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr)
        return;
    if (id == kCmdZoom)
        ZoomWithPartner(*doc, *static_cast<const TZoomRecord *>(data));
    else if (id == kCmdZoomByStep)
        ApplyZoomStep(*doc, *static_cast<const TZoomAtRecord *>(data));
    else
        return;
    UpdateUINow();
}

void InstallViewCommands(TCommandManager &manager)
{
    // With the wrapper a command first tries to open its control on the tool band, then runs
    // ExecuteViewCommand, and last falls back to a drop-down at the pointer or the Zoom dialog.
    manager.SetBandExecutor(cbView, WithToolbarControls(ExecuteViewCommand));
    manager.SetParamHandler(kViewDataSubBand, ExecuteViewDataCommand);
}
