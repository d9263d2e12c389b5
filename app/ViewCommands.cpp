#include "app/ViewCommands.h"

#include "app/ActivityClock.h"
#include "app/DocumentFormOf.h"
#include "app/DocumentSession.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/DocumentLayout.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/ZoomStep.h"

namespace {

constexpr TCommandId kStatusBar = 6140;
constexpr TCommandId kDecreaseZoom = 6195;
constexpr TCommandId kIncreaseZoom = 6196;
constexpr TCommandId kDraftView = 8100;
constexpr TCommandId kPrintLayoutView = 8101;
constexpr TCommandId kDraftWrappedView = 8102;
constexpr TCommandId kZoomByStep = 206200;
constexpr int kViewDataSubBand = 2;
// The key flags that choose the Magnifying Glass's 10 % step.
constexpr uint32_t kTenPercentKeys = 0x9;

// What a document window runs goes through the command manager.
class ProgramDocFormCommands : public DocFormCommands
{
public:
    void ExecuteCommand(int32_t id) override { ::ExecuteCommand(id); }
    void ExecuteCommandWithParam(int32_t id, void *data) override
    {
        ::ExecuteCommandWithParam(id, data);
    }
    void StampLastUserAction() override { NoteActivity(); }
};

bool IsViewModeCommand(TCommandId id)
{
    return id >= kDraftView && id <= kDraftWrappedView;
}

// The view mode that command 8100, 8101 or 8102 selects.
uint8_t ViewModeOf(TCommandId id)
{
    switch (id) {
    case kDraftView:
        return vmDraft;
    case kPrintLayoutView:
        return vmPrintLayout;
    default:
        return vmDraftWrapped;
    }
}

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
    GetDocumentLayout().Repaint(doc);
    if (TDocForm *form = DocumentFormOf(doc))
        form->RecreateCaret();
}

void MagnifyByTenPercent(TDoc &doc, bool zoomIn)
{
    if (TDocForm *form = DocumentFormOf(doc))
        form->MagnifyAt(MagnifyAtCentre, 0, kTenPercentKeys, zoomIn);
}

} // namespace

bool ExecuteViewCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (id == kStatusBar)
        ToggleStatusBar();
    else if (doc != nullptr && IsViewModeCommand(id))
        SetViewMode(*doc, id);
    else if (doc != nullptr && (id == kDecreaseZoom || id == kIncreaseZoom))
        MagnifyByTenPercent(*doc, id == kIncreaseZoom);
    else
        return false;
    UpdateUINow();
    return true;
}

bool ViewCommandCarried(TCommandId id)
{
    return id == kStatusBar || IsViewModeCommand(id) || id == kDecreaseZoom || id == kIncreaseZoom;
}

int ViewCommandState(TCommandId id)
{
    if (id == kStatusBar)
        return StatusBarShown() ? 1 : 0;
    const TDoc *doc = GetCommandTargetDoc();
    return doc != nullptr && IsViewModeCommand(id) && doc->ViewMode() == ViewModeOf(id) ? 1 : 0;
}

void ExecuteViewDataCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr || id != kZoomByStep)
        return;
    ApplyZoomStep(*doc, *static_cast<const TZoomAtRecord *>(data));
    UpdateUINow();
}

void InstallViewCommands(TCommandManager &manager)
{
    static ProgramDocFormCommands commands;
    manager.SetBandExecutor(cbView, ExecuteViewCommand);
    manager.SetParamHandler(kViewDataSubBand, ExecuteViewDataCommand);
    SetDocFormCommands(&commands);
}
