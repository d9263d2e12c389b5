/*
 * Sends key and mouse events to a window through QTest and checks that IsKeyDown and
 * GetShiftStateAsync follow them. Each case pairs a Qt input with the virtual key that must read
 * as down and the exact shift-state value expected meanwhile. The fixture gives each test its own
 * shown window.
 */
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"
#include "tests/support/GuiApp.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

class KeyStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because a QWindow needs an existing QGuiApplication.
        EnsureGuiApp();
        window = std::make_unique<QWindow>();
        window->show();
    }
    std::unique_ptr<QWindow> window;
};

// A modifier held while a key goes down and up reads as down in between, in both
// queries; Alt is never part of the shift-state set.
TEST_F(KeyStateTest, ModifierKeysReadAsDownWhileHeld)
{
    struct Case
    {
        Qt::KeyboardModifier modifier;
        uint8_t virtualKey;
        uint8_t shiftState;
    };
    for (const Case &c : {Case{Qt::ShiftModifier, platform::VK_SHIFT, platform::assShift},
                          Case{Qt::ControlModifier, platform::VK_CONTROL, platform::assCtrl},
                          Case{Qt::AltModifier, platform::VK_MENU, 0}}) {
        SCOPED_TRACE(int(c.virtualKey));
        QTest::keyPress(window.get(), Qt::Key_A, c.modifier);
        EXPECT_TRUE(platform::IsKeyDown(c.virtualKey));
        // Compared for equality, so a stray bit from another key or an earlier case fails as well.
        EXPECT_EQ(platform::GetShiftStateAsync(), c.shiftState);
        QTest::keyRelease(window.get(), Qt::Key_A, c.modifier);
        // The offscreen window system learns that the modifier is up from the next key.
        QTest::keyClick(window.get(), Qt::Key_B);
        EXPECT_FALSE(platform::IsKeyDown(c.virtualKey));
        EXPECT_EQ(platform::GetShiftStateAsync(), 0);
    }
}

TEST_F(KeyStateTest, MouseButtonsReadAsDownWhileHeld)
{
    struct Case
    {
        Qt::MouseButton button;
        uint8_t virtualKey;
        uint8_t shiftState;
    };
    // The middle button has a virtual key but adds nothing to the shift state, hence its 0.
    for (const Case &c : {Case{Qt::LeftButton, platform::VK_LBUTTON, platform::assLeftButton},
                          Case{Qt::RightButton, platform::VK_RBUTTON, platform::assRightButton},
                          Case{Qt::MiddleButton, platform::VK_MBUTTON, 0}}) {
        SCOPED_TRACE(int(c.virtualKey));
        QTest::mousePress(window.get(), c.button);
        EXPECT_TRUE(platform::IsKeyDown(c.virtualKey));
        EXPECT_EQ(platform::GetShiftStateAsync(), c.shiftState);
        // Each button must be up again before the next case, whose exact state would otherwise
        // include it.
        QTest::mouseRelease(window.get(), c.button);
        EXPECT_FALSE(platform::IsKeyDown(c.virtualKey));
    }
}

} // namespace
