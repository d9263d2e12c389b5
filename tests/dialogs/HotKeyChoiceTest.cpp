// OK of the Hot Key dialog: reserved keys refused, a key owned by a command, a complex
// command or a symbol taken from it only on Yes, unchanged and cleared keys asking nothing;
// the one-line text dialog's length limit that lasts one call.
#include "dialogs/HotKeyChoice.h"
#include "dialogs/THotKeyForm.h"
#include "dialogs/TStrEditForm.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "platform/keyboard/VirtualKeys.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenModalShown.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The tests add J or K to this full Ctrl+Alt+Shift set to get keys that no command owns, which
// AnOwnedKeyMovesOnlyOnYes asserts before relying on it.
constexpr uint8_t kAllShifts = kShiftStateCtrl | kShiftStateAlt | kShiftStateShift;

// CreateHotKeyManager runs before each test body, so GetHotKeyManager has a manager to return.
// Questions are answered by the boxes member, so no test waits for a real message box.
class HotKeyChoiceTest : public ::testing::Test
{
protected:
    HotKeyChoiceTest()
    {
        EnsureGuiApp();
        CreateHotKeyManager();
    }

    // A key one of the program's commands owns by default.
    static THotKeyValue CommandKey(int32_t &command)
    {
        THotKeyManager &keys = GetHotKeyManager();
        // DefaultKeys and DefaultCommands are parallel lists, read with one index. An entry is
        // passed over if its command is 0, if its key is reserved, since that is refused whoever
        // owns it, or if the manager now resolves the key to another command.
        for (size_t i = 0; i < keys.DefaultKeys.size(); ++i) {
            command = keys.DefaultCommands[i];
            if (command != 0 && !IsReservedHotKey(keys.DefaultKeys[i]) &&
                keys.CommandOfKey(keys.DefaultKeys[i]) == command)
                return keys.DefaultKeys[i];
        }
        // 0 means that no entry qualified; command then holds the last one looked at, so it is
        // meaningful only with a non-zero key.
        return 0;
    }

    std::vector<AnsiString> asked;
    int32_t answer = mrNo;
    // The lambda reads answer when a box is shown, so a test can switch from No to Yes between two
    // calls. The members it uses are declared above it and therefore outlive it.
    AnsweringMessageBox boxes{[this](TMessageBoxModel &box) {
        asked.push_back(box.Text());
        return std::optional<int32_t>(answer);
    }};
};

TEST_F(HotKeyChoiceTest, KeysNobodyOwnsAndUnchangedOrClearedKeysAskNothing)
{
    THotKeyManager &keys = GetHotKeyManager();
    int32_t command = 0;
    const THotKeyValue owned = CommandKey(command);
    ASSERT_NE(owned, 0u);
    std::vector<THotKeyValue> free;
    keys.ListFreeKeys(free, false);
    ASSERT_FALSE(free.empty());
    // The arguments are the manager, the old key, the new key and the name of the item that is to
    // get it.
    EXPECT_TRUE(AcceptHotKeyChoice(keys, owned, owned, "x")) << "unchanged";
    EXPECT_TRUE(AcceptHotKeyChoice(keys, owned, 0, "x")) << "cleared";
    EXPECT_TRUE(AcceptHotKeyChoice(keys, 0, free.front(), "x")) << "free";
    EXPECT_TRUE(asked.empty());
    // Clearing the item's key must not take the same key away from the command that has it.
    EXPECT_EQ(keys.CommandOfKey(owned), command);
}

TEST_F(HotKeyChoiceTest, AReservedKeyIsRefused)
{
    // Escape without shift states is reserved. One box reports it, and the result is false.
    EXPECT_FALSE(AcceptHotKeyChoice(GetHotKeyManager(), 0, MakeHotKey(0, VK_ESCAPE), "x"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("is reserved"), AnsiString::npos) << asked[0];
}

TEST_F(HotKeyChoiceTest, AnOwnedKeyMovesOnlyOnYes)
{
    THotKeyManager &keys = GetHotKeyManager();
    int32_t command = 0;
    const THotKeyValue commandKey = CommandKey(command);
    const THotKeyValue symbolKey = MakeHotKey(kAllShifts, 'J');
    const THotKeyValue fontKey = MakeHotKey(kAllShifts, 'K');
    // A symbol entry is font, code and key value parted by tabs; an entry of ComplexHotKeys has
    // here just the font and the key value.
    keys.SymbolHotKeys = {"Arial\t169\t" + std::to_string(symbolKey)};
    keys.ComplexHotKeys[0] = {"Arial\t" + std::to_string(fontKey)};
    // With -1 from CommandOfKey, a question about these two keys can only come from the symbol and
    // complex lists.
    ASSERT_EQ(keys.CommandOfKey(symbolKey), -1);
    ASSERT_EQ(keys.CommandOfKey(fontKey), -1);
    struct Case
    {
        THotKeyValue key;
        // Each kind of owner is looked up in its own place, and the captures are by reference, so
        // every call sees the manager's present state.
        std::function<bool()> stillOwned;
    } cases[] = {
        {commandKey, [&] { return keys.CommandOfKey(commandKey) == command; }},
        {fontKey, [&] { return !keys.ComplexHotKeys[0].empty(); }},
        {symbolKey, [&] { return !keys.SymbolHotKeys.empty(); }},
    };
    // No comes first because it must leave the owner in place for the Yes that follows. The two
    // answers give two questions per case.
    for (const Case &c : cases) {
        asked.clear();
        answer = mrNo;
        EXPECT_FALSE(AcceptHotKeyChoice(keys, 0, c.key, "'Arial' symbol #65"));
        EXPECT_TRUE(c.stillOwned()) << c.key;
        answer = mrYes;
        EXPECT_TRUE(AcceptHotKeyChoice(keys, 0, c.key, "'Arial' symbol #65"));
        EXPECT_FALSE(c.stillOwned()) << c.key;
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_NE(asked[0].find("'Arial' symbol #65"), AnsiString::npos) << asked[0];
    }
    // asked is emptied at the start of each turn, so here it holds the texts of the last case, the
    // symbol key with code 169.
    EXPECT_NE(asked[0].find("'Arial' symbol #169"), AnsiString::npos) << "the old owner named";
}

TEST_F(HotKeyChoiceTest, NoKeepsTheDialogOpenWithTheKey)
{
    int32_t command = 0;
    const THotKeyValue owned = CommandKey(command);
    bool stayedOpen = false;
    // The callback has to be set up before ShowHotKeyDialog, which does not return until the
    // dialog closes.
    WhenModalShown<THotKeyForm>([&](THotKeyForm &form) {
        form.HotKeyEdt->SetValue(owned);
        // The fixture's answer is still No, so this OK leaves the form open. The second OK has a
        // cleared key, asks nothing and closes it, which makes one question in all.
        PressOk(form);
        stayedOpen = form.isVisible() && form.HotKeyEdt->Value() == owned;
        form.HotKeyEdt->SetValue(0);
        PressOk(form);
    });
    // The start value differs from 0, so the 0 expected below must have come from the dialog.
    THotKeyValue key = 5;
    ASSERT_TRUE(ShowHotKeyDialog(key, "item", true));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(key, 0u) << "cleared";
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(HotKeyChoiceTest, TheLengthLimitLastsOneCall)
{
    std::vector<int> limits;
    auto answerWith = [&limits](const char *text) {
        WhenModalShown<TStrEditForm>([&limits, text](TStrEditForm &form) {
            // The limit is noted before the text is set, because QLineEdit cuts a set text to its
            // maxLength: eight letters become "abcd" at 4.
            limits.push_back(form.TextEdt->maxLength());
            form.TextEdt->setText(text);
            PressOk(form);
        });
    };
    WideString text = u"old";
    // The limit is a global that applies to the next call. The second call below sets nothing and
    // must get the full eight letters.
    InputStringMaxLength = 4;
    answerWith("abcdefgh");
    ASSERT_TRUE(InputStringDialog(text, "Rename"));
    EXPECT_EQ(text, u"abcd");
    answerWith("abcdefgh");
    ASSERT_TRUE(InputStringDialog(text, "Rename"));
    EXPECT_EQ(text, u"abcdefgh");
    EXPECT_EQ(limits[0], 4);
    EXPECT_GT(limits[1], 255);
}

TEST_F(HotKeyChoiceTest, ARefusingCheckKeepsTheTextDialogOpen)
{
    int checks = 0;
    // The first OK is refused and leaves the form visible, the second is accepted, so the check
    // runs exactly twice.
    WhenModalShown<TStrEditForm>([](TStrEditForm &form) {
        form.TextEdt->setText("taken");
        PressOk(form);
        EXPECT_TRUE(form.isVisible());
        form.TextEdt->setText("free");
        PressOk(form);
    });
    WideString text;
    ASSERT_TRUE(InputStringDialog(text, "Rename", [&checks](const WideString &candidate) {
        ++checks;
        return candidate != u"taken";
    }));
    EXPECT_EQ(text, u"free");
    EXPECT_EQ(checks, 2);
}

} // namespace
