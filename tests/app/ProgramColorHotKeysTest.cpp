// The colour palettes' hints take the user's colour hot keys from the hot key manager's
// highlight and font colour lists, where a colour is its signed decimal value.
#include "app/wiring/ProgramColorHotKeys.h"
#include "app/core/CommandIds.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/colors/HighlightColors.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramColorHotKeys, HintsFindTheKeyOfTheColourInTheCommandsList)
{
    if (!HotKeyManagerExists())
        CreateHotKeyManager();
    THotKeyManager &manager = GetHotKeyManager();
    const auto saved = manager.ComplexHotKeys;
    const THotKeyValue red = MakeHotKey(4, 'R');
    const THotKeyValue automatic = MakeHotKey(4 | 1, 'A');
    manager.SetComplexHotKey(kComplexFontColor, "255", red);
    manager.SetComplexHotKey(kComplexHighlight, "-16777216", automatic);
    ProgramColorHotKeys hints;
    EXPECT_EQ(hints.AppendColorHotKey(kCmdFontColor, 0xFF, "Red"), AppendHotKeyText("Red", red));
    EXPECT_NE(hints.AppendColorHotKey(kCmdFontColor, 0xFF, "Red"), "Red");
    EXPECT_EQ(hints.AppendColorHotKey(kCmdHighlight, 0xFF, "Red"), "Red") << "the other list";
    EXPECT_EQ(hints.AppendColorHotKey(kCmdHighlight, kAutomaticColor, ""), HotKeyToText(automatic));
    manager.ComplexHotKeys = saved;
}

} // namespace
