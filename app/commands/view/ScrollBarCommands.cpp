#include "app/commands/view/ScrollBarCommands.h"

#include "app/core/TargetViewControls.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// The "Ctrls" byte of the scroll bars: bit 0 the horizontal bar, bit 1 the vertical one.
constexpr size_t kScrollBarsByte = 2;

uint8_t BarBit(TCommandId id)
{
    return id == kCmdHorizontalScrollbar ? 1 : 2;
}

} // namespace

bool ScrollBarCommandCarried(TCommandId id)
{
    return id == kCmdHorizontalScrollbar || id == kCmdVerticalScrollbar;
}

void ExecuteScrollBarCommand(TCommandId id)
{
    TargetViewControls().Ctrls[kScrollBarsByte] ^= BarBit(id);
    RefreshAllDocumentWindows();
}

int ScrollBarCommandState(TCommandId id)
{
    return (TargetViewControls().Ctrls[kScrollBarsByte] & BarBit(id)) != 0 ? 1 : 0;
}
