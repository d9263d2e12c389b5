// Keys and characters sent to an offscreen document window as Qt events: typed text,
// the hot keys behind Enter, Backspace and Delete, Alt+numpad codes, Alt+X, dead keys
// and input-method commits.
#include "DocFormTestSupport.h"
#include "FormHotKeys.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/CharacterCodes.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramFlags.h"
#include "foundation/ScreenUnits.h"
#include "support/SelectionStateFollowUps.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <string>
#include <vector>

namespace {

// Holds a document with an offscreen window, together with the hosts, recorders and hot key
// manager around it. Tests send Qt events to the window and then read the paragraph text, the undo
// history and the list of commands run. Events are delivered synchronously, so results can be
// checked right after a key is sent.
class KeyboardInputTest : public ::testing::Test
{
protected:
    KeyboardInputTest()
    {
        // The text operations are registered and the hot key manager is created and connected
        // before the document, so the first window already finds them in place.
        SetScreenDpi(96);
        RegisterTextOperations();
        CreateHotKeyManager();
        GetHotKeyManager().Connect(&commands, &targets);
        NewDocument();
    }
    void NewDocument()
    {
        // Assigning the new document destroys the previous one and its window, so targets.form
        // must be set again below or it would point to a window that is gone.
        doc = NewDocumentWithWindow();
        doc->ParagraphAt(0)->AppendCode(icSpecialChar, scParMark); // as new documents have
        targets.form = &Form();
        Form().resize(400, 300);
    }
    // The document goes first, while the hosts and fakes its window may still use are alive.
    ~KeyboardInputTest() override { doc.reset(); }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }

    void Press(int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        // The event can live on the stack because sendEvent handles it before returning and does
        // not take ownership.
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&Form(), &down);
    }
    void Release(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&Form(), &up);
    }
    void TypeKeys(const QString &text)
    {
        for (QChar ch : text) {
            // The key code comes from the upper-case letter, as Qt names its keys, while the text
            // keeps the case typed. For 'i' that is Key_I with the text "i".
            Press(ch.toUpper().unicode(), {}, QString(ch));
            Release(ch.toUpper().unicode());
        }
    }
    // Alt held over keypad digits, then released.
    void AltCode(const std::string &digits)
    {
        Press(Qt::Key_Alt, Qt::AltModifier);
        for (char digit : digits) {
            // The keypad modifier marks the digit as a numpad key; together with Alt it makes the
            // digit part of a code.
            const Qt::KeyboardModifiers held = Qt::AltModifier | Qt::KeypadModifier;
            Press(Qt::Key_0 + (digit - '0'), held, QString(QChar(digit)));
            Release(Qt::Key_0 + (digit - '0'), held);
        }
        // The code is complete when Alt goes up, so this release is what makes the character
        // appear.
        Release(Qt::Key_Alt);
    }
    void AltX()
    {
        Press(Qt::Key_Alt, Qt::AltModifier);
        Press(Qt::Key_X, Qt::AltModifier, "x");
        Release(Qt::Key_X, Qt::AltModifier);
        Release(Qt::Key_Alt);
    }

    std::u16string Text(int32_t par = 0) const { return ParagraphText(*doc, par); }
    // The history index is that of the last step that can be undone and is -1 when there is none,
    // so adding 1 gives the count.
    int32_t UndoCount() const { return doc->History().Index() + 1; }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SelectionStateFollowUps followUps;
    RecordingCommands commands;
    FormTargets targets;
    std::unique_ptr<TDoc> doc;
};

TEST_F(KeyboardInputTest, TypedCharactersBecomeOneUndoStepEach)
{
    TypeKeys("Hi there");
    EXPECT_EQ(Text(), u"Hi there");
    EXPECT_EQ(doc->Caret.Offset, 8);
    EXPECT_EQ(Form().LastKey, 0u);
    const TOperationHistory &history = doc->History();
    // Both flags are masked out and compared with one, so the last step, the letter 'e', must be
    // marked as a character and not as a space.
    EXPECT_EQ(history.UndoEntry()->Flags & (ofTypedChar | ofTypedSpace), ofTypedChar);
    // Eight characters make the entries 0 to 7. The index is 7, and 7 - 5 = 2 is the third
    // character, the space in "Hi there".
    EXPECT_EQ(history.At(history.Index() - 5)->Flags & ofTypedSpace, ofTypedSpace);
    while (doc->History().Index() >= 0)
        Undo(*doc, true);
    EXPECT_EQ(Text(), u"");
}

TEST_F(KeyboardInputTest, EditingKeysRunTheirCommandsAndTypeNothing)
{
    TypeKeys("ab");
    const int32_t steps = UndoCount();
    // The keys carry the control characters a real keyboard sends with them, to prove that these
    // are not typed in addition to the command.
    for (int key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
        Press(key, {}, key == Qt::Key_Return ? "\r" : key == Qt::Key_Backspace ? "\b" : "\x7f");
    // The commands are recorded here, in the order of the keys. The text and the undo count stay
    // as they were, so nothing was typed on the side.
    EXPECT_EQ(commands.run,
              (std::vector<int32_t>{kCmdInsertParagraphEndMark,
                                    kCmdDeleteSelectionCharacterBeforeCursor, kCmdDelete}));
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(KeyboardInputTest, AltNumpadCodesTypeByTheirLeadingZeros)
{
    struct Case
    {
        const char *digits;
        // One leading zero selects ANSI, none OEM and two or more Unicode. 8364 is too large for
        // an OEM code and gives the character with that number, 0x20AC. "0031" and "0" type
        // nothing: 31 is a control character, and 0 is no character.
        std::u16string typed;
    } cases[] = {
        {"0169", u"\u00A9"}, // ANSI: copyright
        {"169", u"\u2310"},  // OEM 437: reversed not sign
        {"00169", u"\u00A9"}, {"8364", u"\u20AC"}, {"1", u"\u263A"}, {"0031", u""}, {"0", u""},
    };
    for (const Case &c : cases) {
        // A new document for each code, so the expected text is that one character and no earlier
        // results.
        NewDocument();
        AltCode(c.digits);
        EXPECT_EQ(Text(), c.typed) << c.digits;
    }
}

TEST_F(KeyboardInputTest, AltNumpadDigitIsNotAlsoTypedAsItsCharacter)
{
    Press(Qt::Key_Alt, Qt::AltModifier);
    // 65 is 'A'. Releasing Alt types it, and the same letter arriving from the window system must
    // then be swallowed, so the text holds one 'A' and not two.
    Press(Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier, "6");
    Press(Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier, "5");
    Release(Qt::Key_Alt);
    // The window system's own composed character arrives after the release.
    Press(0, {}, "A");
    EXPECT_EQ(Text(), u"A");
    // An arrow of the main block with Alt never claims the next character.
    Press(Qt::Key_Alt, Qt::AltModifier);
    // Left comes without the keypad modifier, so it starts no code, and the 'b' that follows must
    // be typed as usual.
    Press(Qt::Key_Left, Qt::AltModifier);
    Release(Qt::Key_Alt);
    Press(Qt::Key_B, {}, "b");
    EXPECT_EQ(Text(), u"Ab");
}

TEST_F(KeyboardInputTest, AltXConvertsBetweenCodesAndCharacters)
{
    struct Case
    {
        // The run is read backwards from the caret. In "10041" its last four digits, 0041, become
        // 'A' and the first 1 stays. In "0001" the value 1 is too small, so the final '1' turns
        // into its code 0031 after the remaining "000", which makes "0000031".
        QString typed;
        std::u16string after;
    } cases[] = {
        {"x20ac", u"x\u20AC"}, // the hexadecimal run before the caret
        {"\u20AC", u"20ac"},   // a character becomes its code
        {"za", u"z0061"},      // a single digit is itself converted
        {"10041", u"1A"},      // at most four units are looked at
        {"0001", u"0000031"},  // a value below 32 converts the character instead
    };
    for (const Case &c : cases) {
        NewDocument();
        TypeKeys(c.typed);
        AltX();
        EXPECT_EQ(Text(), c.after) << c.typed.toStdString();
    }
    // Uses the document of the last case. The last four digits of "0000031" are 0031, the
    // character '1', so "0001" comes back.
    AltX(); // and back
    EXPECT_EQ(Text(), u"0001");
}

TEST_F(KeyboardInputTest, AltXConvertsASelectedCode)
{
    TypeKeys("a263a b");
    // Selects four characters from offset 1, "263a". Without the selection the text before the
    // caret would decide.
    DocSelection(*doc).SelectInPar(0, 1, 4, 0);
    AltX();
    EXPECT_EQ(Text(), u"a\u263A b");
    // Three characters are now selected, "a", U+263A and a blank. They are neither a code nor a
    // single character, so the text must stay unchanged.
    DocSelection(*doc).SelectInPar(0, 0, 3, 0);
    AltX(); // not one character, not all digits
    EXPECT_EQ(Text(), u"a\u263A b");
}

TEST_F(KeyboardInputTest, EnterDuringADeadKeyRunsWhenItsKeyIsReleased)
{
    Press(Qt::Key_Dead_Acute);
    EXPECT_NE(Form().PendingDeadChar, 0);
    // Return arrives while the accent still waits for its letter, so the command is held back
    // until the key goes up. Checking for an empty list before the release shows that it was
    // really delayed.
    Press(Qt::Key_Return, {}, "\r");
    EXPECT_TRUE(commands.run.empty());
    Release(Qt::Key_Return);
    EXPECT_EQ(commands.run, std::vector<int32_t>{kCmdInsertParagraphEndMark});
    // The composed character clears the dead key.
    Press(Qt::Key_Dead_Acute);
    Press(Qt::Key_E, {}, "\u00E9");
    EXPECT_EQ(Form().PendingDeadChar, 0);
    EXPECT_EQ(Text(), u"\u00E9");
}

TEST_F(KeyboardInputTest, InputMethodCommitIsTypedAsOneOperation)
{
    // The count is taken first so that the three characters can be shown to add one step, where
    // typing them would add three.
    const int32_t steps = UndoCount();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf16(u"\u65E5\u672C\u8A9E"));
    QApplication::sendEvent(&Form(), &event);
    EXPECT_EQ(Text(), u"\u65E5\u672C\u8A9E");
    EXPECT_EQ(UndoCount(), steps + 1);
    Undo(*doc, true);
    EXPECT_EQ(Text(), u"");
}

TEST_F(KeyboardInputTest, ToolbarCustomisationKeepsKeysFromTheDocument)
{
    // The host reports that toolbars are being customised, which must stop both typed characters
    // and keys that run commands.
    formHost.customizing = true;
    TypeKeys("ab");
    Press(Qt::Key_Return, {}, "\r");
    EXPECT_EQ(Text(), u"");
    EXPECT_TRUE(commands.run.empty());
}

// While a long operation runs no key, character, Alt chord or input-method text reaches
// the document; once it ends typing works again.
TEST_F(KeyboardInputTest, NothingReachesTheDocumentWhileTheProgramIsBusy)
{
    // The flag belongs to the program and not to the fixture, so it is cleared again before the
    // checks; left set, it would also block typing in later tests.
    SetProgramFlags(kProgramBusy, true);
    TypeKeys("ab");
    Press(Qt::Key_Return, {}, "\r");
    // Without the busy flag this would type 'A', as 065 is the ANSI code 65.
    AltCode("065");
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf16(u"\u65E5"));
    QApplication::sendEvent(&Form(), &event);
    SetProgramFlags(kProgramBusy, false);
    EXPECT_EQ(Text(), u"");
    EXPECT_TRUE(commands.run.empty());

    TypeKeys("ab");
    EXPECT_EQ(Text(), u"ab");
}

TEST(CharacterCodesTest, ParsesModesAndRefusesOutOfRangeValues)
{
    struct Case
    {
        const char *text;
        bool convert;
        TCharCodeMode mode;
        const char *digits;
        // Leading zeros choose the mode and are then dropped from the digits; an X in front asks
        // for conversion from hexadecimal. An ANSI code above 255 is taken as the character
        // number, so "0300" gives 0x012C. Refused are values below 32, "129" in ANSI mode, 65534,
        // and digits such as "12a" that are not decimal.
        int32_t ch; // -1: none
    } cases[] = {
        {"0128", false, ccmAnsi, "128", 0x20AC},     {"128", false, ccmOem, "128", 0x00C7},
        {"0031", false, ccmUnicode, "31", -1},       {"031", false, ccmAnsi, "31", -1},
        {"00256", false, ccmUnicode, "256", 0x0100}, {"0300", false, ccmAnsi, "300", 0x012C},
        {"240", false, ccmOem, "240", 0x2261},       {"0065534", false, ccmUnicode, "65534", -1},
        {"12a", false, ccmOem, "12a", -1},           {"X0020ac", true, ccmUnicode, "20ac", 0x20AC},
        {"0129", false, ccmAnsi, "129", -1},
    };
    for (const Case &c : cases) {
        const TCharCode code = ParseCharCode(c.text);
        EXPECT_EQ(code.Convert, c.convert) << c.text;
        EXPECT_EQ(code.Mode, c.mode) << c.text;
        EXPECT_EQ(code.Digits, c.digits) << c.text;
        const std::optional<char16_t> ch = CharacterOfCode(code);
        // A missing character becomes -1, which no char16_t can equal, so it cannot be mistaken
        // for a real result.
        EXPECT_EQ(ch ? int32_t(*ch) : -1, c.ch) << c.text;
    }
}

} // namespace
