/*
 * Tests the hot key dialog, mostly through THotKeysModel without any widgets, and at the end
 * through THotKeysForm itself. A typical test chooses a category and an item, sets a new key and
 * assigns it; the model puts its questions through the fixture's callbacks and then changes the
 * shared manager. The fixture's answer decides what those callbacks return, and asked collects the
 * texts shown. Results are therefore checked in three places: the model, the manager with its
 * palette, and the recorded questions. An override buffer of the single word 0 stands for no
 * changed command keys.
 */
#include "HotKeysDialogFixture.h"
#include "docwindow/hotkeys/AssignedHotKeys.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "docwindow/hotkeys/THotKeysForm.h"
#include "docwindow/hotkeys/THotKeysModel.h"
#include "embedded/CommandIds.h"

#include <algorithm>

#include <QListWidget>
#include <QPushButton>

using namespace platform;

namespace {

constexpr int32_t kFontCategory = 2;
constexpr int32_t kToolsCategory = 6;
// A font size item carries its size in half-points, so 24 is the item shown as 12 pt.
constexpr int32_t kTwelvePoints = 24; // half-points
constexpr int32_t kTenPoints = 20;
const THotKeyValue kCtrlS = Key(kCtrl, 'S');
const THotKeyValue kCtrlB = Key(kCtrl, 'B');
// Function keys follow one another, so VK_F1 + 1 is F2.
const THotKeyValue kF2 = Key(0, VK_F1 + 1);

int32_t CategoryIndexOf(const THotKeysModel &model, int32_t object)
{
    const auto &items = model.Categories();
    auto it = std::find_if(items.begin(), items.end(),
                           [object](const THotKeysItem &item) { return item.Object == object; });
    // The result is a row in the category list, not the category's own number: category 10 is
    // found at row 7. An unknown object gives -1.
    return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
}

// Shows the category and selects the item with the object.
void Choose(THotKeysModel &model, int32_t category, int32_t object)
{
    // The category comes first because Commands() lists the items of the category being shown; the
    // reference to the list is taken after the switch.
    model.SelectCategory(CategoryIndexOf(model, category));
    const auto &items = model.Commands();
    auto it = std::find_if(items.begin(), items.end(),
                           [object](const THotKeysItem &item) { return item.Object == object; });
    // A fatal failure leaves this helper only. The calling test runs on with whatever was selected
    // before, so later failures in it may just follow from this one.
    ASSERT_NE(it, items.end()) << object;
    model.SelectCommand(static_cast<int32_t>(it - items.begin()));
}

void AssignKey(THotKeysModel &model, THotKeyValue key, const HotKeysQuestions &questions)
{
    // Assign takes no key of its own; it works on the new key set here and on the item chosen
    // earlier.
    model.SetNewKey(key);
    model.Assign(questions);
}

// The four value lists carry negative objects, which keeps them apart from the command categories,
// numbered from 0 up.
constexpr int32_t kFontSizesCategory = -2;

} // namespace

class HotKeysDialog : public HotKeysDialogFixture
{
};

TEST_F(HotKeysDialog, OffersTheCommandCategoriesAllCommandsAndTheFourValueLists)
{
    THotKeysModel model(manager);
    const auto &items = model.Categories();
    // Seven categories (0 to 6) and twenty-one (10 to 30) fill rows 0 to 27. "All Commands" is row
    // 28 and the value lists are rows 29 to 32, 33 in all.
    ASSERT_EQ(items.size(), 33u); // 0-6, 10-30, "All Commands", four value lists
    EXPECT_EQ(items[0].Text, "File");
    EXPECT_EQ(items[7].Object, 10);
    EXPECT_EQ(items[7].Text, "Hyperlink History"); // the line break of the name is a blank
    EXPECT_EQ(model.AllCommandsIndex(), 28);
    EXPECT_EQ(items[28].Text, "All Commands");
    EXPECT_EQ(items[29].Text, "Fonts");
    EXPECT_EQ(items[32].Object, -4);
    EXPECT_EQ(items[32].Text, "Highlight Colors");

    // The first category is shown with its first command chosen.
    EXPECT_EQ(model.CategoryIndex(), 0);
    // Fatal, because the next line reads the first command without looking whether the list has
    // one.
    ASSERT_TRUE(model.HasTarget());
    EXPECT_EQ(model.Commands()[0].Object, kCmdCreateANewDocument);

    // "All Commands" lists each command once, sorted, without ids that carry a value.
    model.SelectCategory(model.AllCommandsIndex());
    const auto &all = model.Commands();
    // One sample command is counted; a command listed once per category it belongs to would give
    // more than 1 here.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const THotKeysItem &i) { return i.Object == 5074; }),
              1);
    EXPECT_TRUE(std::none_of(all.begin(), all.end(),
                             [](const THotKeysItem &i) { return i.Object >= 200000; }));
    // The order must ignore case, so the check uses the same kind of comparison and not the plain
    // string order.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto &a, const auto &b) {
        return TextLessIgnoringCase(a.Text, b.Text);
    }));
}

TEST_F(HotKeysDialog, ShowsCurrentAndOriginalKeysOfTheTarget)
{
    THotKeysModel model(manager);
    Choose(model, 0, kCmdSaveDocument);
    EXPECT_EQ(model.CurrentKeys(), (THotKeyList{kCtrlS, kF2}));
    EXPECT_EQ(model.CurrentKeyTexts(), (std::vector<AnsiString>{"Ctrl+S", "F2"}));
    // The first key is preselected, which is why Remove is enabled at once. Restore is off because
    // the current keys still equal the original ones.
    EXPECT_EQ(model.AssignedIndex(), 0);
    EXPECT_TRUE(model.RemoveEnabled());
    EXPECT_FALSE(model.RestoreEnabled());

    // A key the command holds already cannot be assigned again; another one can.
    model.SetNewKey(kF2);
    EXPECT_FALSE(model.AssignEnabled());
    model.SetNewKey(Key(kCtrl | kAlt, VK_F1 + 4));
    EXPECT_TRUE(model.AssignEnabled());

    // A value list: no original keys, and "(None)" for both lists.
    Choose(model, kFontSizesCategory, kTwelvePoints);
    // Compares the last three characters only, so the test does not depend on which size comes
    // first.
    EXPECT_EQ(model.Commands()[0].Text.substr(model.Commands()[0].Text.size() - 3), " pt");
    // "(None)" is a display row and not a key: Remove stays off although the list shows a line.
    EXPECT_EQ(model.CurrentKeyTexts(), std::vector<AnsiString>{"(None)"});
    EXPECT_EQ(model.OriginalKeyTexts(), std::vector<AnsiString>{"(None)"});
    EXPECT_FALSE(model.RemoveEnabled());
    EXPECT_EQ(model.NewKey(), 0u); // choosing clears the new key
    EXPECT_EQ(model.TargetName(), "Font size (12 pt)");
}

TEST_F(HotKeysDialog, ReassigningAKeyAsksItsOwnerAndCancelPutsEverythingBack)
{
    // The symbol's entry is one tab-separated line: font name, character code, and the packed key
    // as a decimal number. It is set before the model exists, as it belongs to the state that
    // reverting has to bring back.
    manager.SymbolHotKeys = {"Symbol\t169\t" + std::to_string(Key(kCtrl | kAlt, 'Q'))};
    palette.items = {{"Plain", 0}, {"Red bold", Key(kCtrl | kAlt, 'W')}};
    {
        THotKeysModel model(manager);
        Choose(model, kFontCategory, kCmdBold);
        AssignKey(model, kCtrlS, questions);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "The \"Ctrl+S\" hot key is already assigned to the \"Save document\" "
                            "command.\rWould you like to reassign this hot key to the \"Bold\" "
                            "command?");
        // Ctrl+S has moved: the old owner keeps F2, and Bold gets the key after its own Ctrl+B.
        // The manager changes at once, not when the dialog closes.
        EXPECT_EQ(manager.GetKeysOfCommand(kCmdSaveDocument), THotKeyList{kF2});
        EXPECT_EQ(manager.GetKeysOfCommand(kCmdBold), (THotKeyList{kCtrlB, kCtrlS}));
        EXPECT_EQ(model.CurrentKeys(), (THotKeyList{kCtrlB, kCtrlS}));
        EXPECT_TRUE(model.RestoreEnabled());

        // A symbol's key and a palette item's key are taken the same way.
        AssignKey(model, Key(kCtrl | kAlt, 'Q'), questions);
        // The recorded text names the owner found for the key, so a symbol shows up with its font
        // and character number. The assignment then deletes the symbol's whole line.
        EXPECT_NE(asked.back().find("\"'Symbol' symbol #169\""), AnsiString::npos);
        EXPECT_TRUE(manager.SymbolHotKeys.empty());
        AssignKey(model, Key(kCtrl | kAlt, 'W'), questions);
        EXPECT_NE(asked.back().find("\"Format Palette item (Red bold)\""), AnsiString::npos);
        // A palette item stays in the palette and just loses its key, unlike a symbol's line.
        EXPECT_EQ(palette.items[1].Key, 0u);

        // Has to undo all three reassignments together, although they touched the command keys,
        // the symbol list and the palette.
        model.RevertToSnapshot();
    }
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdSaveDocument), (THotKeyList{kCtrlS, kF2}));
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdBold), THotKeyList{kCtrlB});
    EXPECT_EQ(manager.SymbolHotKeys.size(), 1u);
    EXPECT_EQ(palette.items[1].Key, Key(kCtrl | kAlt, 'W'));
    // Reverting must leave no override entries behind, not even ones that repeat the default keys.
    EXPECT_EQ(OverrideWords(manager), std::vector<int32_t>{0});
}

TEST_F(HotKeysDialog, NoToTheQuestionChangesNothing)
{
    // The fixture answers Yes by default, so a refusal has to be set before the assignment asks.
    answer = mrNo;
    THotKeysModel model(manager);
    Choose(model, kFontCategory, kCmdBold);
    AssignKey(model, kCtrlS, questions);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdSaveDocument), (THotKeyList{kCtrlS, kF2}));
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdBold), THotKeyList{kCtrlB});
    // The key lists could look right even with needless overrides stored; this makes sure nothing
    // was written at all.
    EXPECT_EQ(OverrideWords(manager), std::vector<int32_t>{0});
}

TEST_F(HotKeysDialog, AValueHasOneKeyAndASecondKeyReplacesTheFirst)
{
    THotKeysModel model(manager);
    // Kept under a name because it is looked up again at the end, to show that work on the 12 pt
    // item leaves the 10 pt item's key alone.
    const THotKeyValue tenKey = Key(kCtrl | kAlt, '1');
    Choose(model, kFontSizesCategory, kTenPoints);
    AssignKey(model, tenKey, questions);
    Choose(model, kFontSizesCategory, kTwelvePoints);
    AssignKey(model, Key(kCtrl | kAlt, '2'), questions);
    // Neither key had an owner, so there was nothing to ask about.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(model.CurrentKeys(), THotKeyList{Key(kCtrl | kAlt, '2')});
    // A command would collect this key as a second one, as Bold does with Ctrl+S. A value drops
    // Ctrl+Alt+2 and keeps Ctrl+Alt+3.
    AssignKey(model, Key(kCtrl | kAlt, '3'), questions);
    EXPECT_EQ(model.CurrentKeys(), THotKeyList{Key(kCtrl | kAlt, '3')});

    int32_t line = -1;
    // Values are stored under their text in half-points: "20" is 10 pt and "24" is 12 pt. The line
    // argument is an output the test does not look at.
    EXPECT_EQ(manager.FindComplexHotKey(kComplexFontSize, "20", line), tenKey);
    EXPECT_EQ(manager.FindComplexHotKey(kComplexFontSize, "24", line), Key(kCtrl | kAlt, '3'));
    // Three assignments left two entries, so the replacement did not leave a stale line for the
    // old key.
    EXPECT_EQ(manager.ComplexHotKeys[kComplexFontSize].size(), 2u);

    // Remove of a value takes its one key.
    model.Remove();
    EXPECT_TRUE(model.CurrentKeys().empty());
    EXPECT_EQ(manager.ComplexHotKeys[kComplexFontSize].size(), 1u);
}

TEST_F(HotKeysDialog, ReservedKeysAndChordsForSystemWideCommandsAreRefused)
{
    THotKeysModel model(manager);
    Choose(model, kFontCategory, kCmdBold);
    // The offsets stand for Alt+F4 and Shift+F10; with Esc they cover keys that are reserved
    // alone, with Alt and with Shift.
    for (THotKeyValue key : {Key(0, VK_ESCAPE), Key(kAlt, VK_F1 + 3), Key(kShift, VK_F1 + 9)}) {
        // Emptied on each pass so that the count of 1 belongs to the key being tried.
        asked.clear();
        AssignKey(model, key, questions);
        ASSERT_EQ(asked.size(), 1u) << HotKeyToText(key);
        EXPECT_EQ(asked[0], "The \"" + HotKeyToText(key) +
                                "\" hot key is reserved. Please choose another hot key.");
        // A reserved key is cleared from the field, while the chord refused further down stays
        // there.
        EXPECT_EQ(model.NewKey(), 0u);
    }
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdBold), THotKeyList{kCtrlB});

    // This command refuses chords. The key is not reserved in itself, so the message lists the
    // first keys that cannot be used with it.
    Choose(model, kToolsCategory, kCmdShowNextMisspelling);
    asked.clear();
    AssignKey(model, CtrlK('S'), questions);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "The \"Show next misspelling\" command cannot be associated with a hot "
                        "key containing any of the following components:\r\r"
                        "Ctrl+K\rCtrl+Shift+K\rAlt+Shift+K");
    EXPECT_EQ(model.NewKey(), CtrlK('S')); // kept for another try
    EXPECT_EQ(OverrideWords(manager), std::vector<int32_t>{0});
}

TEST_F(HotKeysDialog, RestoringTakesTheDefaultKeysBack)
{
    THotKeysModel model(manager);
    Choose(model, kFontCategory, kCmdBold);
    // Sets up the conflict: Bold now holds a default key of Save document, and Save document is
    // left with F2.
    AssignKey(model, kCtrlS, questions);
    Choose(model, 0, kCmdSaveDocument);
    EXPECT_TRUE(model.RestoreEnabled());
    // Restoring takes Ctrl+S away from Bold as well. No questions object is passed, so the current
    // owner is not asked.
    model.RestoreOriginal();
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdSaveDocument), (THotKeyList{kCtrlS, kF2}));
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdBold), THotKeyList{kCtrlB});
    EXPECT_FALSE(model.RestoreEnabled());

    // Remove takes the chosen key of a command.
    model.SelectAssigned(1);
    model.Remove();
    EXPECT_EQ(manager.GetKeysOfCommand(kCmdSaveDocument), THotKeyList{kCtrlS});
}

TEST_F(HotKeysDialog, RestoreAllAsksAndKeepsSymbolKeys)
{
    // The symbol's key is there to survive both answers below, while command and value keys go
    // back.
    manager.SymbolHotKeys = {"Symbol\t169\t" + std::to_string(Key(kCtrl | kAlt, 'Q'))};
    THotKeysModel model(manager);
    Choose(model, kFontCategory, kCmdBold);
    AssignKey(model, Key(kCtrl | kAlt, 'B'), questions);
    Choose(model, kFontSizesCategory, kTwelvePoints);
    AssignKey(model, Key(kCtrl | kAlt, '2'), questions);

    answer = mrNo;
    model.RestoreAll(questions);
    EXPECT_EQ(asked.back(), "Do you want to restore the original hot keys of Quillmar?");
    // After No the value key is still stored; the same list must be empty after Yes.
    EXPECT_EQ(manager.ComplexHotKeys[kComplexFontSize].size(), 1u);

    answer = mrYes;
    model.RestoreAll(questions);
    EXPECT_EQ(OverrideWords(manager), std::vector<int32_t>{0});
    EXPECT_TRUE(manager.ComplexHotKeys[kComplexFontSize].empty());
    EXPECT_EQ(manager.SymbolHotKeys.size(), 1u);
    // The 12 pt item is still chosen, so the model must have refreshed its key list and not show
    // the removed key.
    EXPECT_TRUE(model.CurrentKeys().empty());
}

TEST_F(HotKeysDialog, ClosingWithAKeyNotAssignedAsksFirst)
{
    THotKeysModel model(manager);
    Choose(model, kFontCategory, kCmdBold);
    // With no new key pending there is nothing to lose, so closing needs no question.
    EXPECT_TRUE(model.ConfirmClose(true, questions));
    model.SetNewKey(Key(kCtrl | kAlt, 'B'));
    EXPECT_TRUE(model.ConfirmClose(false, questions)); // Cancel never asks
    EXPECT_TRUE(asked.empty());
    answer = mrNo;
    // The result tells whether the dialog may close: No keeps it open, and Yes below lets it go
    // with the key unassigned.
    EXPECT_FALSE(model.ConfirmClose(true, questions));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Are you sure that you want to close this dialog without assigning the "
                        "\"Ctrl+Alt+B\" hot key to the \"Bold\" command?");
    answer = mrYes;
    EXPECT_TRUE(model.ConfirmClose(true, questions));
}

// Every button, list and the key field stands apart from the others, so none hides a
// neighbour's caption or items, whatever a caption's size hint asks.
TEST_F(HotKeysDialog, NoControlOfTheDialogCoversAnother)
{
    // The chooser is given only so that the form is built with one; it offers nothing and reports
    // that no key was picked.
    THotKeysForm form(manager, {}, [](THotKeyValue &) { return false; });
    const QList<QWidget *> controls = {form.CatLstBx,      form.CmdLstBx,      form.AssignedLstBx,
                                       form.RmvBtn,        form.HotKey,        form.ChooseBtn,
                                       form.AssignBtn,     form.OriginalLstBx, form.RestoreBtn,
                                       form.RestoreAllBtn, form.HotKeyListBtn};
    // Works on the geometry the form has right after it is built, without showing it.
    for (QWidget *control : controls) {
        EXPECT_TRUE(form.rect().contains(control->geometry()))
            << control->metaObject()->className();
        // Pairs are compared in both directions, so one overlap is reported twice. The numbers in
        // the message are positions in the list above.
        for (QWidget *other : controls)
            if (other != control)
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << controls.indexOf(control) << " covers " << controls.indexOf(other);
    }
}

// The button beside the key field offers the unused keys once a command is chosen: the
// key picked there goes into the field and is assigned like a pressed one. Without the
// list to offer the button stays off.
TEST_F(HotKeysDialog, TheChooseButtonPutsAnUnusedKeyIntoTheKeyField)
{
    const THotKeyValue offered = Key(kCtrl | kAlt, 'Q');
    int offers = 0;
    // Stands in for the list of unused keys: it writes the picked key through the reference and
    // returns true for a choice made. The counter shows how often it was opened.
    THotKeysForm form(manager, {}, [&](THotKeyValue &key) {
        ++offers;
        key = offered;
        return true;
    });
    THotKeysForm without(manager, {});
    // Both forms go through the same selection, so the chooser is the one difference between them
    // when the button states are compared.
    for (THotKeysForm *shown : {&form, &without}) {
        // Rows are set on the list widgets and not on the model, so the path from a widget's
        // selection to the model is tested too.
        shown->CatLstBx->setCurrentRow(CategoryIndexOf(shown->Model(), 0));
        const auto &items = shown->Model().Commands();
        const auto save = std::find_if(items.begin(), items.end(), [](const THotKeysItem &item) {
            return item.Object == kCmdSaveDocument;
        });
        ASSERT_NE(save, items.end());
        shown->CmdLstBx->setCurrentRow(static_cast<int>(save - items.begin()));
    }
    EXPECT_FALSE(without.ChooseBtn->isEnabled());
    ASSERT_TRUE(form.ChooseBtn->isEnabled());
    form.ChooseBtn->click();
    EXPECT_EQ(offers, 1);
    // The picked key is only in the field so far; it takes the Assign button to give it to the
    // command.
    EXPECT_EQ(form.HotKey->Value(), offered);
    ASSERT_TRUE(form.AssignBtn->isEnabled());
    form.AssignBtn->click();
    const THotKeyList keys = form.Model().CurrentKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), offered), keys.end());
    // Both forms work on the fixture's one manager, so the assignment is taken back before they go
    // away.
    form.Model().RevertToSnapshot();
}
