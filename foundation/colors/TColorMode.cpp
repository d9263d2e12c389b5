/*
 * Supplies the three shipped modes, passes a mode's scheme to the colour manager and records the
 * desktop's preference in a mode state. FollowDesktopColorMode changes just the state; the palette
 * changes through SetColorMode.
 */
#include "foundation/colors/TColorMode.h"

#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/colors/TColorManager.h"

#include <string_view>

namespace {

TColorScheme BuiltInScheme(std::string_view name)
{
    for (const auto &[schemeName, scheme] : FillColorSchemeList())
        if (name == schemeName)
            return scheme;
    // An unknown name gives a scheme with every slot unset, which resolves to the slot defaults.
    return {};
}

} // namespace

const TColorModes &DefaultColorModes()
{
    static const TColorModes modes = {
        TColorMode{0xFFFFFF, TColorScheme()},
        TColorMode{0x202020, BuiltInScheme("Sleepwalker's Fantasy")},
        TColorMode{0xFFCDA0, BuiltInScheme("Arctic Kiss")},
    };
    return modes;
}

void SetColorMode(const TColorMode &mode)
{
    ColorManager().ApplyScheme(mode.Scheme);
}

void FollowDesktopColorMode(TColorModeState &state, bool on, std::optional<bool> desktopDark)
{
    state.FollowSystem = on ? 1 : 0;
    // Without a desktop preference, or when following is switched off, the current mode stays as
    // it was.
    if (on && desktopDark.has_value())
        state.Current = *desktopDark ? kDarkColorMode : kLightColorMode;
}
