/*
 * Checks the hot key table and the per-command overrides laid over it. A key value packs the
 * modifiers into its low byte, the key code into the next and, for a chord, the second key's code
 * into bits 16 to 23. Lookups run both ways, from key to command and from command to keys. An
 * override record replaces a command's default keys as a whole, and removing the record brings the
 * defaults back. Each test makes its own manager, so changes don't carry over.
 */
#include "docwindow/hotkeys/THotKeyManager.h"
#include "HotKeyTestSupport.h"
#include "embedded/CommandIds.h"
#include "foundation/TMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform;

namespace {

constexpr uint8_t kF2 = VK_F1 + 1;
// 0x53 is the code of S and the low byte 0x04 is Ctrl.
const THotKeyValue kCtrlS = 0x00005304;

} // namespace

TEST(HotKeyTable, LoadsTheDefaultRowsInTheirStoredOrder)
{
    THotKeyManager m;
    ASSERT_EQ(m.DefaultKeys.size(), 169u);
    ASSERT_EQ(m.DefaultCommands.size(), 169u);
    // Sorting puts the rows of one command next to each other; equal neighbours are fine, as a
    // command may have several keys.
    EXPECT_TRUE(std::is_sorted(m.DefaultCommands.begin(), m.DefaultCommands.end()));
    // A set drops duplicates, so the full size shows that no key occurs twice.
    EXPECT_EQ(std::set<THotKeyValue>(m.DefaultKeys.begin(), m.DefaultKeys.end()).size(), 169u);
    EXPECT_EQ(m.DefaultKeys[0], 0x00004B04u);
    EXPECT_EQ(m.DefaultKeys[1], Key(kCtrl | kShift, 'K'));
    EXPECT_EQ(m.DefaultKeys[2], Key(kAlt | kShift, 'K'));
    EXPECT_EQ(m.DefaultCommands[2], 0);
    EXPECT_EQ(m.DefaultCommands[3], kCmdCreateANewDocument);
    EXPECT_EQ(m.DefaultKeys.back(), Key(kShift, VK_F1));
    EXPECT_EQ(m.DefaultCommands.back(), kCmdHelpHotKeys);
    // Without records the override list is just its closing 0.
    EXPECT_EQ(OverrideWords(m), std::vector<int32_t>{0});
}

TEST(HotKeyTable, DefaultKeysOfACommandComeInRowOrder)
{
    THotKeyManager m;
    EXPECT_EQ(m.GetDefaultKeys(kCmdSaveDocument), (THotKeyList{kCtrlS, Key(0, kF2)}));
    EXPECT_EQ(m.GetDefaultKeys(kCmdRedo), (THotKeyList{Key(kCtrl, 'Y'), Key(kCtrl | kShift, 'Z'),
                                                       Key(kAlt | kShift, VK_BACK)}));
    EXPECT_EQ(m.GetDefaultKeys(kCmdDeleteCurrentLine), THotKeyList{0x00594B04});
    EXPECT_EQ(m.GetDefaultKeys(kCmdCalculate),
              (THotKeyList{Key(kAlt, 0x3D), Key(kAlt, VK_OEM_PLUS)}));
    EXPECT_EQ(m.GetDefaultKeys(0).size(), 3u);
    EXPECT_TRUE(m.GetDefaultKeys(181).empty());
    EXPECT_TRUE(m.GetDefaultKeys(999999).empty());
}

TEST(HotKeyTable, ChordPrefixesAreTheFirstThreeRows)
{
    THotKeyManager m;
    for (THotKeyValue prefix :
         {Key(kCtrl, 'K'), Key(kCtrl | kShift, 'K'), Key(kAlt | kShift, 'K')}) {
        EXPECT_TRUE(m.IsChordPrefix(prefix));
        // 0 stands for a chord prefix, while a key without an owner gives -1.
        EXPECT_EQ(m.CommandOfKey(prefix), 0);
    }
    EXPECT_FALSE(m.IsChordPrefix(0));
    EXPECT_FALSE(m.IsChordPrefix(CtrlK('Y')));
}

TEST(HotKeyOwner, CommandOfKeyFollowsDefaultsAndOverrides)
{
    THotKeyManager m;
    EXPECT_EQ(m.CommandOfKey(kCtrlS), kCmdSaveDocument);
    EXPECT_EQ(m.CommandOfKey(CtrlK('Y')), kCmdDeleteCurrentLine);
    // The shift binds tighter than the |, so 'U' lands in the third byte as the chord's second
    // key.
    EXPECT_EQ(m.CommandOfKey(Key(kCtrl | kShift, 'K') | 'U' << 16), kCmdSplitParagraphs);
    EXPECT_EQ(m.CommandOfKey(CtrlK('Q')), -1);
    EXPECT_EQ(m.CommandOfKey(Key(kCtrl | kAlt, VK_F1 + 4)), -1);

    // A key given to another command belongs to it even though the table still has it.
    m.AddKey(kCmdBold, kCtrlS);
    EXPECT_EQ(m.CommandOfKey(kCtrlS), kCmdBold);
    EXPECT_EQ(m.GetKeysOfCommand(kCmdSaveDocument), (THotKeyList{kCtrlS, Key(0, kF2)}));
}

TEST(HotKeyOwner, RemovingAKeyTakesItAwayUntilTheOverrideGoes)
{
    THotKeyManager m;
    m.RemoveKey(kCmdSaveDocument, kCtrlS);
    EXPECT_EQ(m.CommandOfKey(kCtrlS), -1);
    EXPECT_EQ(m.GetKeysOfCommand(kCmdSaveDocument), THotKeyList{Key(0, kF2)});
    EXPECT_EQ(m.CommandOfKey(Key(0, kF2)), kCmdSaveDocument);

    m.RemoveKey(kCmdSaveDocument, Key(0, kF2));
    EXPECT_TRUE(m.GetKeysOfCommand(kCmdSaveDocument).empty());
    // A record is the command, its key count and the keys. A count of 0 means no keys at all,
    // whereas a missing record means the defaults.
    EXPECT_EQ(OverrideWords(m), (std::vector<int32_t>{kCmdSaveDocument, 0, 0}));
    EXPECT_EQ(m.CommandOfKey(Key(0, kF2)), -1);

    m.RemoveOverride(kCmdSaveDocument);
    EXPECT_EQ(m.CommandOfKey(kCtrlS), kCmdSaveDocument);
    EXPECT_EQ(OverrideWords(m), std::vector<int32_t>{0});
    m.RemoveOverride(kCmdSaveDocument); // nothing to remove
    EXPECT_EQ(OverrideWords(m), std::vector<int32_t>{0});
}

TEST(HotKeyOwner, AddKeyCopiesTheDefaultsIntoTheNewestRecord)
{
    THotKeyManager m;
    const THotKeyValue ctrlAltF5 = Key(kCtrl | kAlt, VK_F1 + 4);
    m.AddKey(kCmdSaveDocument, ctrlAltF5);
    m.AddKey(kCmdUndo, Key(kCtrl | kAlt, 'Z'));
    // The newest record comes first. Each holds the command's two defaults and then the added key,
    // hence the counts of 3.
    EXPECT_EQ(
        OverrideWords(m),
        (std::vector<int32_t>{kCmdUndo, 3, int32_t(Key(kCtrl, 'Z')), int32_t(Key(kAlt, VK_BACK)),
                              int32_t(Key(kCtrl | kAlt, 'Z')), kCmdSaveDocument, 3, int32_t(kCtrlS),
                              int32_t(Key(0, kF2)), int32_t(ctrlAltF5), 0}));
    EXPECT_EQ(m.CommandOfKey(ctrlAltF5), kCmdSaveDocument);

    // Rewriting a record moves it to the front and keeps one record per command.
    m.SetOverride(kCmdSaveDocument, {Key(0, kF2)});
    EXPECT_EQ(OverrideWords(m).front(), kCmdSaveDocument);
    // Save now takes 3 words (command, count, one key), Undo 5 with its three keys, and the
    // closing 0 one more.
    EXPECT_EQ(OverrideWords(m).size(), 3u + 5u + 1u);
    EXPECT_EQ(m.CommandOfKey(ctrlAltF5), -1);
}

TEST(HotKeyOwner, MenuCaptionCarriesTheFirstKey)
{
    THotKeyManager m;
    EXPECT_EQ(m.MenuCaptionWithKey(kCmdSaveDocument, "&Save"), "&Save\tCtrl+S");
    EXPECT_EQ(m.MenuCaptionWithKey(181, "&Nothing"), "&Nothing");
    // An empty record leaves no first key, so neither the tab nor a key name is appended.
    m.SetOverride(kCmdSaveDocument, {});
    EXPECT_EQ(m.MenuCaptionWithKey(kCmdSaveDocument, "&Save"), "&Save");
}
