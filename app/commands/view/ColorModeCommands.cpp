/*
 * Keeps the colour mode as two values of the colour scheme options, FollowSystem and Current, and
 * applies them to the interface after a change. Choosing a mode outright ends the following of the
 * system.
 */
#include "app/commands/view/ColorModeCommands.h"

#include "app/core/UIUpdate.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/OptionsDialogModel.h"
#include "services/options/TOptionsForm2.h"

bool ColorModeCommandCarried(TCommandId id)
{
    return id >= kCmdAutoColorMode && id <= kCmdLastColorModeCommand;
}

void ExecuteColorModeCommand(TCommandId id)
{
    // The last one customises: the Options dialog on its colours.
    if (id == kCmdLastColorModeCommand) {
        ShowOptionsDialog(opColors);
        return;
    }
    TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    if (id == kCmdAutoColorMode) {
        state.FollowSystem = state.FollowSystem == 0 ? 1 : 0;
        // Current keeps its value when following is switched off or the system reports no
        // preference.
        if (const std::optional<bool> dark = CurrentOptionsEnvironment().systemDark;
            state.FollowSystem != 0 && dark.has_value())
            state.Current = *dark ? kDarkColorMode : kLightColorMode;
    } else {
        state.FollowSystem = 0;
        // The mode is stored as the distance from the light command, so the id one above it stores
        // 1.
        state.Current = static_cast<uint8_t>(id - kCmdLightColorMode);
    }
    ApplyColorModeToUI();
    RequestUIUpdate();
}

int ColorModeCommandState(TCommandId id)
{
    const TColorModeState &state = GetOptionsHolder().ColorScheme.ColorModes;
    if (id == kCmdLastColorModeCommand)
        return 0;
    if (id == kCmdAutoColorMode)
        return state.FollowSystem != 0 ? 1 : 0;
    // While the system is followed, the mode it led to is checked as well as the automatic
    // command.
    return state.Current == id - kCmdLightColorMode ? 1 : 0;
}
