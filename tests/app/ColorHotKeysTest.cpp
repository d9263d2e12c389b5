// The colour hot keys of the composed program: a "Font Colors" or "Highlight Colors" key
// makes its colour the toolbar's and switches to the mouse mode that applies it.
#include "ComposedProgram.h"

#include "app/core/TCommandManager.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/keyboard/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

using ColorHotKeysTest = ComposedProgram;

constexpr uint8_t kCtrlAlt = platform::kShiftStateCtrl | platform::kShiftStateAlt;

TEST_F(ColorHotKeysTest, AColourKeyHoldsItsColourAndSwitchesToItsMouseMode)
{
    ASSERT_TRUE(ExecuteCommand(kCmdCreateANewDocument));
    THotKeyManager &keys = GetHotKeyManager();
    keys.SetComplexHotKey(kComplexFontColor, "255", MakeHotKey(kCtrlAlt, 'R'));
    keys.SetComplexHotKey(kComplexHighlight, "65280", MakeHotKey(kCtrlAlt, 'G'));
    const TGeneralOptions &general = GetOptionsHolder().General;

    EXPECT_TRUE(keys.HandleKey(kCtrlAlt, 'R'));
    EXPECT_EQ(general.FontCol, 255);
    EXPECT_EQ(GetCommandManager().MouseMode(), mmFontColor);

    EXPECT_TRUE(keys.HandleKey(kCtrlAlt, 'G'));
    EXPECT_EQ(general.HiliteCol, 65280);
    EXPECT_EQ(general.FontCol, 255) << "the other colour stays";
    EXPECT_EQ(GetCommandManager().MouseMode(), mmHighlight);
}

} // namespace
