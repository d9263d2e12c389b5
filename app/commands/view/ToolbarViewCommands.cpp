/*
 * Stores the tool band's display, style and place as three bytes of the view options, each the
 * distance of the chosen command from the first of its group. The same subtraction gives the check
 * marks, so the ids of a group must stay consecutive. Each change asks for the settings to be
 * saved and updates the interface.
 */
#include "app/commands/view/ToolbarViewCommands.h"

#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

constexpr size_t kDisplayByte = 0;
constexpr size_t kStyleByte = 1;
constexpr size_t kPositionByte = 2;

bool IsDisplayCommand(TCommandId id)
{
    return id >= kCmdHideToolbars && id <= kCmdAutohideToolbars;
}

bool IsPositionCommand(TCommandId id)
{
    return id >= kCmdFirstToolbarPlace && id < kCmdFirstToolbarPlace + 3;
}

// There are two styles: the last id and the one just before it.
bool IsStyleCommand(TCommandId id)
{
    return id > kCmdLastToolbarStyle - 2 && id <= kCmdLastToolbarStyle;
}

PackedBytes &ToolbarBytes()
{
    return GetOptionsHolder().View.Toolbars;
}

} // namespace

bool ToolbarViewCommandCarried(TCommandId id)
{
    return IsDisplayCommand(id) || IsPositionCommand(id) || IsStyleCommand(id);
}

void ExecuteToolbarViewCommand(TCommandId id)
{
    PackedBytes &bytes = ToolbarBytes();
    if (IsDisplayCommand(id)) {
        bytes[kDisplayByte] = static_cast<uint8_t>(id - kCmdHideToolbars);
    } else if (IsPositionCommand(id)) {
        bytes[kPositionByte] = static_cast<uint8_t>(id - kCmdFirstToolbarPlace);
    } else if (IsStyleCommand(id)) {
        // The id before the last gives 0 and the last gives 1.
        bytes[kStyleByte] = static_cast<uint8_t>(id - (kCmdLastToolbarStyle - 1));
        ApplyToolbarStyleChange();
    }
    MainPendingFlags().SettingsSavePending = true;
    UpdateUINow();
}

int ToolbarViewCommandState(TCommandId id)
{
    const PackedBytes &bytes = ToolbarBytes();
    if (IsDisplayCommand(id))
        return bytes[kDisplayByte] == id - kCmdHideToolbars ? 1 : 0;
    // The place comes from GetToolBandPosition, not from the stored byte directly.
    if (IsPositionCommand(id))
        return GetToolBandPosition() == id - kCmdFirstToolbarPlace ? 1 : 0;
    if (IsStyleCommand(id))
        return bytes[kStyleByte] == id - (kCmdLastToolbarStyle - 1) ? 1 : 0;
    return 0;
}

bool IsToolbarViewCommandEnabled(TCommandId id, bool fullScreen)
{
    if (fullScreen)
        return false;
    if (IsDisplayCommand(id))
        return true;
    const PackedBytes &bytes = ToolbarBytes();
    // 0 is the value kCmdHideToolbars stores, so a hidden band leaves only the display commands
    // enabled.
    if (bytes[kDisplayByte] == 0)
        return false;
    // The place applies only to style 0; the style commands themselves need no more than a band
    // that is not hidden.
    return !IsPositionCommand(id) || bytes[kStyleByte] == 0;
}
