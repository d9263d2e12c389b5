#include "app/commands/view/RulerCommands.h"

#include "app/core/TargetViewControls.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// The "Ctrls" bytes of the rulers: byte 0 the horizontal ruler, byte 1 the vertical one.
size_t RulerByte(TCommandId id)
{
    return id == kCmdHorizontalRuler ? 0 : 1;
}

} // namespace

bool RulerCommandCarried(TCommandId id)
{
    return id == kCmdHorizontalRuler || id == kCmdVerticalRuler;
}

void ExecuteRulerCommand(TCommandId id)
{
    uint8_t &shown = TargetViewControls().Ctrls[RulerByte(id)];
    shown = shown != 0 ? 0 : 1;
    RefreshAllDocumentWindows();
}

int RulerCommandState(TCommandId id)
{
    return TargetViewControls().Ctrls[RulerByte(id)] != 0 ? 1 : 0;
}
