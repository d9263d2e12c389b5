/*
 * Drives a THotKeyManager with key strokes and compares the resulting actions, line by line, with
 * an expected log. Strokes pressed through the fixture travel as Qt events to a small window,
 * which converts them and calls HandleKey; the tests of Alt codes, system characters and Esc call
 * the manager's message handlers directly. Fake commands, fake targets and the message box write
 * to one shared log, so each comparison also proves the order of the actions and that nothing else
 * was logged. The manager remembers state between strokes, such as a half-typed chord, so the
 * order of presses inside a test matters, while each test starts with a new manager.
 */
#include "HotKeyTestSupport.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/CommandIds.h"
#include "foundation/MessageBox.h"
#include "foundation/TMessageBoxModel.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The application exists before the first test, as the dispatch expects of a program.
class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { EnsureGuiApp(); }
};

// The initializer registers the environment during static initialization, before RUN_ALL_TESTS
// starts. GoogleTest takes ownership of the object, so it must not be deleted here; the variable
// exists just to make the call happen.
[[maybe_unused]] const auto *environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Everything the dispatch does, as lines of text in the order it happened.
using Log = std::vector<std::string>;

class FakeCommands : public TCommandRunner
{
public:
    explicit FakeCommands(Log &log) : log_(log) {}
    bool IsCommandEnabled(int32_t id) override { return !disabled.count(id); }
    void ExecuteCommand(int32_t id) override { log_.push_back("run " + std::to_string(id)); }
    void ExecuteCommandWithParam(int32_t id, const AnsiString &param) override
    {
        log_.push_back("run " + std::to_string(id) + " " + param);
    }
    void ExecuteCommandWithParam(int32_t id, int32_t param) override
    {
        log_.push_back("run " + std::to_string(id) + " #" + std::to_string(param));
    }
    // Looking up an id without a name inserts an empty string, so an unnamed command yields an
    // empty name rather than an error. The test of disabled commands uses this for Italic.
    AnsiString CommandPlainName(int32_t id) override { return names[id]; }
    AnsiString DisabledReasonText() override { return "nothing is selected"; }

    std::set<int32_t> disabled;
    std::map<int32_t, AnsiString> names;

private:
    Log &log_;
};

class FakeTargets : public THotKeyTargets
{
public:
    explicit FakeTargets(Log &log) : log_(log) {}
    bool IsRightAltDown() override { return rightAltDown; }
    void OpenHelpTopic(int32_t id) override { log_.push_back("help " + std::to_string(id)); }
    bool GoToLocationSlot(int32_t slot) override
    {
        // An empty slot answers false and logs nothing, which tells the dispatch to go on to the
        // command bound to the key.
        if (!filledSlots.count(slot))
            return false;
        log_.push_back("slot " + std::to_string(slot));
        return true;
    }
    bool IsFullScreen() override { return fullScreen; }
    // Shares its flag with HasLiveDocument, so a test can't have one of the two answers without
    // the other.
    bool HasActiveDocument() override { return liveDocument; }
    void InsertTextString(const AnsiString &text) override { log_.push_back("code " + text); }
    bool HasLiveDocument() override { return liveDocument; }
    // Index 7 is an arbitrary marker that shows up in the log as "style 7". A styleKey of 0 turns
    // the match off, since the strokes pressed here have non-zero values.
    int32_t FindStyleByHotKey(THotKeyValue value) override { return value == styleKey ? 7 : -1; }
    void ApplyStyle(int32_t index) override { log_.push_back("style " + std::to_string(index)); }
    void InsertSymbol(int32_t code, const AnsiString &font) override
    {
        log_.push_back("symbol " + std::to_string(code) + " " + font);
    }
    bool HasSelection() override { return selection; }
    int32_t MouseMode() override { return mouseMode; }
    void SetToolbarFontColor(int32_t color) override
    {
        log_.push_back("font color " + std::to_string(color));
    }
    void SetToolbarHighlightColor(int32_t color) override
    {
        log_.push_back("highlight " + std::to_string(color));
    }
    void RepaintToolbars() override { log_.push_back("repaint toolbars"); }
    int32_t FindFormatPaletteItem(THotKeyValue value) override
    {
        return value == paletteKey ? 3 : -1;
    }
    void ApplyFormatPaletteItem(int32_t i) override
    {
        log_.push_back("apply palette " + std::to_string(i));
    }
    void LoadFormatBrushFromPaletteItem(int32_t i) override
    {
        log_.push_back("brush palette " + std::to_string(i));
    }
    void NoteUserActivity() override { ++activity; }
    void HideMainToolbarHints() override { ++hintsHidden; }

    bool rightAltDown = false;
    bool fullScreen = false;
    std::set<int32_t> filledSlots;
    bool liveDocument = true;
    THotKeyValue styleKey = 0;
    THotKeyValue paletteKey = 0;
    bool selection = false;
    int32_t mouseMode = 0;
    int activity = 0;
    int hintsHidden = 0;

private:
    Log &log_;
};

// A window that hands its key strokes to the manager, as the document window does, and
// notes the answers for keys other than the modifiers the test pressed with them.
class KeyWindow : public QWidget
{
public:
    explicit KeyWindow(THotKeyManager &manager) : manager_(manager) {}
    std::vector<bool> used;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // QTest sends separate press events for the modifiers of a click, and those reach the
        // manager too. VK_SHIFT, VK_CONTROL and VK_MENU are consecutive codes, so the range check
        // below leaves their answers out and one Press adds one entry to the list.
        const KeyStroke stroke = KeyStrokeFromEvent(*event);
        const bool keyUsed = manager_.HandleKey(stroke.shift, stroke.key);
        if (stroke.key < VK_SHIFT || stroke.key > VK_MENU)
            used.push_back(keyUsed);
    }

private:
    THotKeyManager &manager_;
};

// The log is declared before the objects that keep a reference to it, and the manager before the
// window that refers to it, because members are built in declaration order. Connect runs in the
// constructor body, when both fakes exist.
class HotKeyDispatch : public ::testing::Test
{
protected:
    HotKeyDispatch() : commands(log), targets(log), window(manager)
    {
        manager.Connect(&commands, &targets);
        window.show();
    }

    // The click is delivered synchronously, so the log and the window's answers can be checked as
    // soon as this returns.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&window, key, modifiers);
    }

    Log log;
    // Answers at once instead of waiting for a user, and logs the text so that messages take their
    // place in order among the commands.
    AnsweringMessageBox messageBox{[this](TMessageBoxModel &model) -> std::optional<int32_t> {
        log.push_back("message " + model.Text());
        return 1;
    }};
    THotKeyManager manager;
    FakeCommands commands;
    FakeTargets targets;
    KeyWindow window;
};

} // namespace

TEST_F(HotKeyDispatch, SingleStrokesRunTheirCommands)
{
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_F2);
    // The keypad 5 arrives as a digit or as Clear depending on NumLock; with Ctrl both forms have
    // to reach command 3740.
    Press(Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier);
    Press(Qt::Key_Clear, Qt::ControlModifier | Qt::KeypadModifier);
    Press(Qt::Key_Clear, Qt::AltModifier | Qt::KeypadModifier);
    // Qt reports Shift+Tab as Key_Backtab, so this stroke is Ctrl+Shift+Tab and has to be mapped
    // back to the Tab key.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log, (Log{"run 180", "run 180", "run 3740", "run 3740", "run 4220", "run 3003",
                        "run 12180"}));
    EXPECT_EQ(window.used, std::vector<bool>(7, true));
    EXPECT_EQ(manager.Flags, 1);
    // Seven strokes, seven calls: the modifier presses that QTest sent along with them do not hide
    // the hints.
    EXPECT_EQ(targets.hintsHidden, 7);
}

TEST_F(HotKeyDispatch, ChordsComposeFromTwoStrokes)
{
    Press(Qt::Key_K, Qt::ControlModifier);
    // The first stroke is held as an ordinary key value until the next one completes the chord.
    EXPECT_EQ(manager.PendingKey, Key(kCtrl, 'K'));
    Press(Qt::Key_Y);
    Press(Qt::Key_K, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ShiftModifier); // the second stroke's modifiers do not count
    Press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    Press(Qt::Key_1, Qt::ControlModifier);
    // The first stroke's modifiers do count: Ctrl+K then Y gives 3280, and Ctrl+Shift+K starts a
    // different chord that 1 completes to 6172. All six strokes are reported as used, including
    // the first halves that run nothing.
    EXPECT_EQ(log, (Log{"run 3280", "run 3280", "run 6172"}));
    EXPECT_EQ(window.used, std::vector<bool>(6, true));
    EXPECT_EQ(manager.PendingKey, 0u);
}

TEST_F(HotKeyDispatch, UnmatchedChordsAreUsedAndLeaveNothingPending)
{
    Press(Qt::Key_K, Qt::ControlModifier);
    Press(Qt::Key_Q);
    Press(Qt::Key_K, Qt::ControlModifier);
    // A second Ctrl+K ends the failed chord and does not begin a new one. If it did, the Y below
    // would complete it and log "run 3280"; instead Y is a plain unused key, as the fifth answer
    // shows.
    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(manager.PendingKey, 0u);
    Press(Qt::Key_Y);
    Press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(window.used, (std::vector<bool>{true, true, true, true, false, false}));

    // Without a document the stroke after Ctrl+K is not swallowed. The check looks at the last
    // answer alone, so it says nothing about the Ctrl+K itself.
    targets.liveDocument = false;
    Press(Qt::Key_K, Qt::ControlModifier);
    Press(Qt::Key_Q);
    EXPECT_EQ(window.used.back(), false);
}

TEST_F(HotKeyDispatch, FilledLocationSlotComesBeforeTheCommand)
{
    targets.filledSlots = {1};
    Press(Qt::Key_1, Qt::ControlModifier);
    Press(Qt::Key_2, Qt::ControlModifier);
    // Shift makes this a different key: slot 1 is filled, yet the stroke adds nothing to the log.
    Press(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log, (Log{"slot 1", "run 9220"}));
}

TEST_F(HotKeyDispatch, HelpOfTheHintedCommandTakesF1)
{
    Press(Qt::Key_F1);
    // A hint context redirects plain F1 to that help topic; Shift+F1 still runs its own command
    // while the context is set.
    manager.HintHelpContext = 4321;
    Press(Qt::Key_F1);
    Press(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(log, (Log{"run 100000", "help 4321", "run 100070"}));
}

TEST_F(HotKeyDispatch, DisabledCommandsExplainExceptTheSilentOnes)
{
    // Save, Undo and BrowseNext are the silent ones and leave no line in the log. Bold and Italic
    // show a message that ends with the text of DisabledReasonText; Bold is quoted by name, and
    // Italic, which has none, becomes "This command". A disabled command still uses up its stroke,
    // hence five true answers.
    commands.disabled = {kCmdSaveDocument, kCmdUndo, kCmdBrowseNext, kCmdBold, kCmdItalic};
    commands.names[kCmdBold] = "Bold";
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    Press(Qt::Key_B, Qt::ControlModifier);
    Press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(log, (Log{"message The \"Bold\" command is currently unavailable because nothing "
                        "is selected.",
                        "message This command is currently unavailable because nothing is "
                        "selected."}));
    EXPECT_EQ(window.used, std::vector<bool>(5, true));
}

TEST_F(HotKeyDispatch, RightAltAndModifierKeysAloneDoNothing)
{
    // AltGr commonly arrives as Ctrl+Alt, so with the right Alt key down such a stroke must be
    // left for typing a character.
    targets.rightAltDown = true;
    Press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    // These call the manager directly because KeyWindow does not record answers for modifier keys.
    EXPECT_EQ(manager.HandleKey(kCtrl, VK_CONTROL), false);
    EXPECT_EQ(manager.HandleKey(kShift | kCtrl, VK_SHIFT), false);
    EXPECT_EQ(manager.HandleKey(kAlt, VK_MENU), false);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(window.used, std::vector<bool>{false});
    // The strokes are turned away before the hints are touched.
    EXPECT_EQ(targets.hintsHidden, 0);
}

// One key value is bound in four places, and each step removes the binding that just won, so the
// log shows the precedence: style, symbol, complex hot key, format palette. The palette item goes
// to the format brush without a selection and is applied directly with one. Each of the five
// strokes counts as user activity.
TEST_F(HotKeyDispatch, DocumentKeysInTheirOrder)
{
    const THotKeyValue ctrlAltA = Key(kCtrl | kAlt, 'A');
    targets.styleKey = ctrlAltA;
    targets.paletteKey = ctrlAltA;
    // A symbol line holds the font, the character code and the key value as decimal text,
    // separated by tabs.
    manager.SymbolHotKeys = {"Symbol\t169\t" + std::to_string(ctrlAltA)};
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    targets.styleKey = 0;
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    manager.SymbolHotKeys.clear();
    manager.SetComplexHotKey(kComplexFontName, "Carlito", ctrlAltA);
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    manager.ComplexHotKeys[0].clear();
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    targets.selection = true;
    Press(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(log, (Log{"style 7", "symbol 169 Symbol", "run 212100 Carlito", "brush palette 3",
                        "apply palette 3"}));
    EXPECT_EQ(targets.activity, 5);
}

TEST_F(HotKeyDispatch, DamagedSymbolLinesAreDroppedWhileSearching)
{
    const THotKeyValue key = Key(kCtrl | kAlt, 'W');
    const std::string k = std::to_string(key);
    // The search runs from the last line to the first, so it passes and erases the four bad lines
    // before it finds the sound one at index 0. They have a code that is too low, an empty font, a
    // key that is not a number and no key at all.
    manager.SymbolHotKeys = {"Wingdings\t74\t" + k, "Symbol\t20\t" + k, "\t169\t" + k,
                             "Symbol\t169\tx", "Symbol\t169"};
    Press(Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(log, Log{"symbol 74 Wingdings"});
    EXPECT_EQ(manager.SymbolHotKeys, TTextLines{"Wingdings\t74\t" + k});
}

TEST_F(HotKeyDispatch, ColourAndSizeHotKeys)
{
    manager.SetComplexHotKey(kComplexFontSize, "24", Key(kCtrl | kAlt, '2'));
    manager.SetComplexHotKey(kComplexFontColor, "255", Key(kCtrl | kAlt, 'R'));
    // The parameter is signed decimal text, and a negative colour must come through unchanged.
    manager.SetComplexHotKey(kComplexHighlight, "-16777216", Key(kCtrl | kAlt, 'H'));
    Press(Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
    Press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    targets.mouseMode = 5;
    targets.selection = true;
    Press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    Press(Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    // The size is handed over as a number, hence "#24". Each colour stroke logs three lines:
    // toolbar colour, repaint, then the command. With mouse mode 5 and a selection the font colour
    // ends in 12520 instead of 705, while the highlight still ends in 704.
    EXPECT_EQ(log, (Log{"run 212200 #24", "font color 255", "repaint toolbars", "run 705",
                        "font color 255", "repaint toolbars", "run 12520", "highlight -16777216",
                        "repaint toolbars", "run 704"}));
}

TEST_F(HotKeyDispatch, AltNumpadDigitsAreTypedWhenAltIsReleased)
{
    const uint8_t n0 = VK_NUMPAD0;
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, n0 + 0, true));
    EXPECT_TRUE(manager.NumpadAltKey);
    EXPECT_TRUE(manager.WMSysKeyUp(n0 + 0)); // the digit's release is swallowed
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, n0 + 2, true));
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, n0 + 3, true));
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, n0 + 3, true));
    // Releasing Alt inserts the collected digits 0, 2, 3, 3 as the text "0233", leading zero
    // included. The release itself is reported as unused, although it triggered the insertion.
    EXPECT_FALSE(manager.WMSysKeyUp(VK_MENU));
    EXPECT_FALSE(manager.AltCodeActive);

    // Another key in between cancels the entry.
    manager.WMSysKeyDown(kAlt, n0 + 6, true);
    // Without this key the release of Alt would add a second code line for the 6.
    manager.WMSysKeyDown(kAlt, 'Q', true);
    EXPECT_FALSE(manager.WMSysKeyUp(VK_MENU));
    // With Shift held the digits are ordinary keys.
    EXPECT_FALSE(manager.WMSysKeyDown(kAlt | kShift, n0 + 1, true));
    EXPECT_FALSE(manager.AltCodeActive);
    EXPECT_EQ(log, Log{"code 0233"});
}

TEST_F(HotKeyDispatch, AltKeypadWithoutNumLockRunsTheNavigationKey)
{
    manager.AddKey(kCmdPreviousBookmark, Key(kAlt, VK_END));
    // With the last argument false, the keypad key works as the navigation key it stands for, and
    // runs the command added above.
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, VK_END, false));
    EXPECT_TRUE(manager.NumpadAltKey);
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, VK_CLEAR, false));
    // A digit code starts no entry in this mode, and the unused key also clears NumpadAltKey left
    // by the keys before it.
    EXPECT_FALSE(manager.WMSysKeyDown(kAlt, VK_NUMPAD5, false));
    EXPECT_FALSE(manager.NumpadAltKey);
    EXPECT_EQ(log, (Log{"run 4510", "run 4220"}));
}

TEST_F(HotKeyDispatch, AltXConvertsUnlessACommandOwnsIt)
{
    // With no command on Alt+X the manager passes the text "X" to the document; once Copy owns the
    // key, that command runs instead.
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, 'X', true));
    EXPECT_FALSE(manager.WMSysChar(kAlt, u'x')); // the key-down was used
    manager.AddKey(kCmdCopy, Key(kAlt, 'X'));
    EXPECT_TRUE(manager.WMSysKeyDown(kAlt, 'X', true));
    targets.liveDocument = false;
    // Without a live document the key is left unused, even though a command is bound to it.
    EXPECT_FALSE(manager.WMSysKeyDown(kAlt, 'X', true));
    EXPECT_EQ(log, (Log{"code X", "run 3340"}));
}

TEST_F(HotKeyDispatch, SystemCharactersDispatchAsKeys)
{
    // Key-downs of keys that are unused on this layout let the characters through.
    EXPECT_FALSE(manager.WMSysKeyDown(kAlt, VK_OEM_7, true));
    EXPECT_TRUE(manager.WMSysChar(kAlt, u'='));
    EXPECT_FALSE(manager.WMSysKeyDown(kAlt | kShift, VK_OEM_7, true));
    // The character comes in lower case and still finds the binding. Each character follows an
    // unused key-down, because after a used one WMSysChar refuses it, as the Alt+X test shows.
    EXPECT_TRUE(manager.WMSysChar(kAlt | kShift, u'd'));
    EXPECT_EQ(log, (Log{"run 4120", "run 3540"}));
}

TEST_F(HotKeyDispatch, EscLeavesFullScreen)
{
    EXPECT_FALSE(manager.CNKeyDown(0, VK_ESCAPE));
    targets.fullScreen = true;
    EXPECT_TRUE(manager.CNKeyDown(0, VK_ESCAPE));
    // Other bound keys keep working in full screen.
    EXPECT_TRUE(manager.CNKeyDown(kCtrl, 'N'));
    EXPECT_EQ(log, (Log{"run 7000", "run 100"}));
}
