#include "app/ViewCommands.h"

#include "app/ActivityClock.h"
#include "app/DocumentFormOf.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/ZoomStep.h"

namespace {

constexpr TCommandId kDecreaseZoom = 6195;
constexpr TCommandId kIncreaseZoom = 6196;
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

} // namespace

void ExecuteViewCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    TDocForm *form = doc ? DocumentFormOf(*doc) : nullptr;
    if (form != nullptr && (id == kDecreaseZoom || id == kIncreaseZoom))
        form->MagnifyAt(MagnifyAtCentre, 0, kTenPercentKeys, id == kIncreaseZoom);
}

void ExecuteViewDataCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr || id != kZoomByStep)
        return;
    if (ApplyZoomStep(*doc, *static_cast<const TZoomAtRecord *>(data)))
        if (TDocForm *form = DocumentFormOf(*doc))
            form->RecreateCaret(); // the caret's place and size follow the zoom
    UpdateUINow();
}

void InstallViewCommands(TCommandManager &manager)
{
    static ProgramDocFormCommands commands;
    manager.SetBandExecutor(cbView, ExecuteViewCommand);
    manager.SetParamHandler(kViewDataSubBand, ExecuteViewDataCommand);
    SetDocFormCommands(&commands);
}
