/*
 * Checks the hot key helpers that work on packed key values: turning a value into its display
 * text, telling reserved values apart, and listing the keys still free for assignment. The first
 * three tests feed fixed values to free functions and compare the results. The last one drives a
 * THotKeyManager: it lists the free keys, takes two of them for a font name and a symbol, and
 * lists again. Failure messages print the packed value in hexadecimal.
 */
#include "docwindow/hotkeys/HotKeyText.h"
#include "HotKeyTestSupport.h"
#include "docwindow/hotkeys/THotKeyManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

TEST(HotKeyText, NamesModifiersKeysAndChords)
{
    struct Case
    {
        THotKeyValue value;
        const char *text;
    };
    // A value of 0 means no key and gives an empty text. Function keys are written as offsets, so
    // VK_F1 + 11 is F12. In "Ctrl++ (NumPad)" the first plus is the separator and the second is
    // the key itself. Both VK_NUMPAD5 and VK_CLEAR read as the keypad's 5.
    const Case cases[] = {
        {0, ""},
        {Key(kCtrl | kAlt | kShift, 'K'), "Ctrl+Alt+Shift+K"},
        {CtrlK('Y'), "Ctrl+K, Y"},
        {MakeHotKey(kCtrl, 'K', VK_BACK), "Ctrl+K, BkSp"},
        {Key(kCtrl, VK_NUMPAD5), "Ctrl+5 (NumPad)"},
        {Key(kAlt, VK_CLEAR), "Alt+5 (NumPad)"},
        {Key(kCtrl, VK_DIVIDE), "Ctrl+/ (NumPad)"},
        {Key(kCtrl, VK_ADD), "Ctrl++ (NumPad)"},
        {Key(kShift, VK_F1 + 11), "Shift+F12"},
        {Key(0, VK_F24), "F24"},
        {Key(kShift, VK_RETURN), "Shift+Enter"},
        {Key(0, VK_TAB), "Tab"},
        {Key(0, VK_ESCAPE), "Esc"},
        {Key(kCtrl, VK_SPACE), "Ctrl+Space"},
        {Key(kCtrl, VK_PRIOR), "Ctrl+PgUp"},
        {Key(kCtrl, VK_NEXT), "Ctrl+PgDn"},
        {Key(kAlt | kShift, VK_UP), "Alt+Shift+Up"},
        {Key(kCtrl, VK_INSERT), "Ctrl+Ins"},
        {Key(kShift, VK_DELETE), "Shift+Del"},
        {Key(0, VK_PAUSE), "Pause"},
        {Key(kCtrl, '0'), "Ctrl+0"},
        {Key(kCtrl, VK_OEM_MINUS), "Ctrl+-"},
        {Key(kCtrl, VK_OEM_4), "Ctrl+["},
        {Key(kAlt, 0x3D), "Alt+="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HotKeyToText(c.value), c.text) << std::hex << c.value;
}

TEST(HotKeyText, AppendsTheKeyToATextWhenBothExist)
{
    EXPECT_EQ(AppendHotKeyText("Bold", Key(kCtrl, 'B')), "Bold (Ctrl+B)");
    EXPECT_EQ(AppendHotKeyText("Bold", 0), "Bold");
    // With no text in front, the key stands alone without parentheses.
    EXPECT_EQ(AppendHotKeyText("", Key(kCtrl, 'B')), "Ctrl+B");
}

TEST(HotKeyReserved, NavigationAndSystemKeys)
{
    struct Case
    {
        THotKeyValue value;
        bool reserved;
    };
    // The answer depends on the whole value, not on the key alone. F4 is reserved with Ctrl and
    // with Alt, but not with Ctrl+Shift; as a second key it is reserved after Ctrl+K but not after
    // Alt+Shift+K. Esc and Left are free again as second keys.
    const Case cases[] = {
        {Key(0, VK_LEFT), true},
        {Key(kCtrl | kShift, VK_HOME), true},
        {Key(kAlt, VK_LEFT), false},
        {Key(0, VK_ESCAPE), true},
        {Key(kAlt, VK_ESCAPE), false},
        {Key(kAlt, VK_F4), true},
        {Key(kAlt, VK_SPACE), true},
        {Key(kCtrl, VK_F4), true},
        {Key(kCtrl, VK_F6), true},
        {Key(kShift, VK_F10), true},
        {Key(kCtrl | kShift, VK_F4), false},
        {CtrlK(VK_F4), true},
        {CtrlK(VK_F6), true},
        {CtrlK(VK_ESCAPE), false},
        {CtrlK(VK_LEFT), false},
        {MakeHotKey(kAlt | kShift, 'K', VK_F4), false},
        {Key(kCtrl, 'S'), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsReservedHotKey(c.value), c.reserved) << std::hex << c.value;
}

TEST(HotKeyFree, OffersOnlyUnusedKeysThatTypeNothing)
{
    THotKeyManager m;
    THotKeyList free;
    m.ListFreeKeys(free, false);
    // The list is captured by reference, so the same lambda also reads the second listing further
    // down. Comparing with exactly 1 makes a key listed twice fail as well.
    auto offered = [&](THotKeyValue v) { return std::count(free.begin(), free.end(), v) == 1; };
    EXPECT_TRUE(offered(Key(kCtrl | kAlt, VK_F1 + 4)));
    EXPECT_TRUE(offered(Key(kCtrl | kShift, 'A')));
    EXPECT_TRUE(offered(Key(kCtrl, '3')));
    EXPECT_FALSE(offered(Key(kCtrl, 'S')));
    EXPECT_FALSE(offered(Key(kShift, VK_F10)));
    EXPECT_FALSE(offered(Key(kShift, '3')));
    for (THotKeyValue v : free) {
        const uint8_t shift = HotKeyShift(v);
        const uint8_t key = HotKeyKey(v);
        // A letter must not be offered bare, with Shift or with Ctrl+Alt, as these combinations
        // can type a character.
        if (key >= 'A' && key <= 'Z') {
            EXPECT_TRUE(shift != 0 && shift != kShift && shift != (kCtrl | kAlt)) << std::hex << v;
        }
        // Passing false asks for single keys, so no offered value may have a second key.
        EXPECT_EQ(HotKeySecondKey(v), 0) << std::hex << v;
    }

    // Takes two keys that the first listing offered, through two different stores: a font name's
    // key and a symbol's line of name, code and decimal key value.
    m.SetComplexHotKey(kComplexFontName, "Arial", Key(kCtrl | kAlt, VK_F1 + 4));
    m.SymbolHotKeys.push_back("Symbol\t169\t" + std::to_string(Key(kCtrl | kShift, 'A')));
    // Emptied so that what is counted next comes from the second call alone.
    free.clear();
    m.ListFreeKeys(free, true);
    EXPECT_FALSE(offered(Key(kCtrl | kAlt, VK_F1 + 4)));
    EXPECT_FALSE(offered(Key(kCtrl | kShift, 'A')));
    EXPECT_TRUE(offered(CtrlK('Q')));
    EXPECT_TRUE(offered(CtrlK('7')));
    EXPECT_FALSE(offered(CtrlK('Y')));
    EXPECT_TRUE(offered(MakeHotKey(kAlt | kShift, 'K', 'B')));
    EXPECT_FALSE(offered(MakeHotKey(kAlt | kShift, 'K', 'C')));
}
