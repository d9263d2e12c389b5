// Keys pressed in a document window of the running program reach the command manager
// through the hot key manager and change the document: breaks, tab, Delete, Backspace
// and undo.
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/TDocForm.h"
#include "files/DocumentDump.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QPointer>
#include <QTest>

namespace {

class OpenDialogs : public DocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &, TOpenDialogChoice &choice) override
    {
        choice.Files = {open};
        return true;
    }
    bool ChooseSaveName(TSaveDialogRequest &) override { return false; }
    bool ChooseFile(const AnsiString &, const WideString &, WideString &) override { return false; }

    // The name the next open command receives; it has to be set before that command runs.
    WideString open;
};

// Starts a session on the scripted dialogs. A test may open several documents in one session, and
// each gets its own file and window.
class HotKeyCommandsTest : public HotKeySessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
    }

    // An opened document (no undo steps yet) with the paragraphs of rtf, its caret at
    // offset of the first paragraph.
    TDoc &OpenDocument(const std::string &rtf, int32_t offset)
    {
        // The counter gives each document a new file name, so a later case never opens a file that
        // is already open in the session.
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        // A newly opened document is the last in the dispatcher's list.
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        doc.Caret.Par = 0;
        doc.Caret.Offset = offset;
        return doc;
    }
    // Needs a document that has a window of type TDocForm, since the cast result is dereferenced
    // at once.
    static TDocForm &FormOf(TDoc &doc) { return *dynamic_cast<TDocForm *>(doc.Window()); }

protected:
    OpenDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(HotKeyCommandsTest, EditingKeysChangeTheDocumentAndCtrlZUndoesThem)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t caret;
        const char *expected; // a line break dumps as a space
    };
    // Worked on "Abcd" with the caret at 2: Return splits it into "Ab" and "cd", Backspace takes
    // the b and Delete takes the c. The cases at 0 and 4 sit at the ends of the text, where the
    // key must change nothing.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 2, "Ab\ncd\n"},
        {Qt::Key_Return, Qt::ShiftModifier, 2, "Ab cd\n"},
        {Qt::Key_Tab, Qt::NoModifier, 2, "Ab\tcd\n"},
        {Qt::Key_Backspace, Qt::NoModifier, 2, "Acd\n"},
        {Qt::Key_Backspace, Qt::NoModifier, 0, "Abcd\n"}, // nothing before the story start
        {Qt::Key_Delete, Qt::NoModifier, 2, "Abd\n"},
        {Qt::Key_Delete, Qt::NoModifier, 4, "Abcd\n"}, // the story's last mark stays
    };
    for (const Case &c : cases) {
        // A fresh document for each case keeps earlier edits out of the history, so a single
        // Ctrl+Z must lead back to "Abcd".
        TDoc &doc = OpenDocument("Abcd", c.caret);
        QTest::keyClick(&FormOf(doc), c.key, c.modifiers);
        EXPECT_EQ(DumpDocumentText(doc), c.expected) << "key " << c.key << " at " << c.caret;
        // The dump shows a line break as a space, so only the stored character tells the two
        // apart.
        if (c.modifiers == Qt::ShiftModifier) {
            EXPECT_EQ(doc.ParagraphAt(0)->CharAt(2), scLineBreak) << "a line break, not a space";
        }
        QTest::keyClick(&FormOf(doc), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(DumpDocumentText(doc), "Abcd\n") << "undone, key " << c.key;
    }
    // front() is evaluated only when the check fails, which is when there is a message to show.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(HotKeyCommandsTest, BackspaceAtAParagraphStartJoinsItToThePreviousOne)
{
    TDoc &doc = OpenDocument("One\\par Two", 0);
    // OpenDocument places the caret in the first paragraph, so it is moved to the start of the
    // second one here.
    doc.Caret.Par = 1;
    QTest::keyClick(&FormOf(doc), Qt::Key_Backspace);
    EXPECT_EQ(DumpDocumentText(doc), "OneTwo\n");
    EXPECT_EQ(doc.Caret.Par, 0);
    // The caret stays where the paragraphs met, after the three letters of "One".
    EXPECT_EQ(doc.Caret.Offset, 3);
}

TEST_F(HotKeyCommandsTest, OneUndoStepTakesBackARunOfDeletedCharactersOfAWord)
{
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        // Delete starts at 2 and takes the space, c and d, leaving "Abef". Backspace starts at 7
        // and takes f, e and d, leaving "Ab c".
        TDoc &doc = OpenDocument("Ab cdef", key == Qt::Key_Delete ? 2 : 7);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&FormOf(doc), key);
        EXPECT_EQ(DumpDocumentText(doc), key == Qt::Key_Delete ? "Abef\n" : "Ab c\n");
        // One undo has to restore all three characters, so the three key presses must have been
        // joined into one step.
        QTest::keyClick(&FormOf(doc), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(DumpDocumentText(doc), "Ab cdef\n") << "key " << key;
    }
}

TEST_F(HotKeyCommandsTest, ASelectionIsDeletedWholeByBackspaceAndDelete)
{
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        TDoc &doc = OpenDocument("Abcdef", 5);
        // The range covers "de" with the caret at its end. Either key must remove just these two
        // letters and not a neighbour as well.
        doc.Selection().SetRange(0, 3, 0, 5);
        QTest::keyClick(&FormOf(doc), key);
        EXPECT_EQ(DumpDocumentText(doc), "Abcf\n") << "key " << key;
    }
}

TEST_F(HotKeyCommandsTest, CtrlBIAndUToggleTheirAttributeOnTheSelection)
{
    struct Case
    {
        Qt::Key key;
        TCharAttr attr;
    };
    for (const Case &c :
         {Case{Qt::Key_B, caBold}, Case{Qt::Key_I, caItalic}, Case{Qt::Key_U, caUnderline}}) {
        TDoc &doc = OpenDocument("Abcd", 0);
        doc.Selection().SetRange(0, 1, 0, 3);
        // GetCharFormatAt reads the character before the position it is given, so offset + 1
        // yields the format of the character at offset.
        auto attrAt = [&doc, &c](int32_t offset) {
            TCharAttrs attrs;
            doc.ParagraphAt(0)->GetCharFormatAt(offset + 1, attrs); // the character before
            return attrs[c.attr];
        };
        QTest::keyClick(&FormOf(doc), c.key, Qt::ControlModifier);
        EXPECT_EQ(attrAt(1), 1) << "key " << c.key;
        EXPECT_EQ(attrAt(2), 1) << "key " << c.key;
        // The selection from 1 to 3 holds b and c; the letters at 0 and 3 lie just outside it and
        // must stay plain.
        EXPECT_EQ(attrAt(0), 0) << "key " << c.key;
        EXPECT_EQ(attrAt(3), 0) << "key " << c.key;
        QTest::keyClick(&FormOf(doc), c.key, Qt::ControlModifier);
        EXPECT_EQ(attrAt(1), 0) << "switched off again, key " << c.key;
    }
}

TEST_F(HotKeyCommandsTest, AKeyOfADisabledCommandSaysWhyByTheCommandsName)
{
    // With no document there is no window to press the key in, so it is dispatched directly. The
    // command is disabled then and has to report that by name.
    GetHotKeyManager().Dispatch(MakeHotKey(0, platform::VK_DELETE)); // no document open
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("Delete"), std::string::npos) << messages.front();
}

} // namespace

TEST_F(HotKeyCommandsTest, TypedTextShowsInTheWindow)
{
    // RTF gives sizes in half points, so fs48 is 24 points, large enough for the typed letters to
    // change many pixels.
    TDoc &doc = OpenDocument("\\fs48 Ab", 0);
    TDocForm &form = FormOf(doc);
    form.resize(700, 500);
    QCoreApplication::processEvents();
    // The surface is read directly, so it has to be brought up to date first, both here and after
    // typing; otherwise the count would describe an older picture.
    form.UpdateNow();
    const auto darkPixels = [&form] {
        int dark = 0;
        const QImage &surface = form.Surface();
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                dark += qGray(surface.pixel(x, y)) < 80;
        return dark;
    };
    const int before = darkPixels();
    QTest::keyClicks(&form, "WWWW");
    QCoreApplication::processEvents();
    form.UpdateNow();
    EXPECT_EQ(DumpDocumentText(doc), "WWWWAb\n");
    EXPECT_GT(darkPixels(), before + 200) << "the typed glyphs are painted";
}

// A command run from a document window's own key may close that window's document: the
// window still finishes the key and goes afterwards.
TEST_F(HotKeyCommandsTest, AKeyThatClosesItsWindowsDocumentLetsTheWindowFinishTheKey)
{
    Dispatcher().OpenStartupDocuments();
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    // A QPointer becomes null when its window is destroyed, so it can still be asked after the
    // document has closed.
    QPointer<TDocForm> blank = &FormOf(*Dispatcher().Document(0));
    const std::string name = root_ + "/opened.rtf";
    WriteFile(name, "{\\rtf1\\ansi Opened\\par}");
    dialogs_.open = W(name);
    QTest::keyClick(blank, Qt::Key_O, Qt::ControlModifier); // the blank document gives way
    // The window outlives the key press that closed its document, and its deletion is carried out
    // here. Before this call the pointer need not be null yet.
    FlushDeletes();
    // The count is still 1 because the opened file took the place of the blank document.
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_EQ(DumpDocumentText(*Dispatcher().Document(0)), "Opened\n");
    EXPECT_TRUE(blank.isNull()) << "the blank document's window has gone";

    QPointer<TDocForm> opened = &FormOf(*Dispatcher().Document(0));
    QTest::keyClick(opened, Qt::Key_W, Qt::ControlModifier);
    FlushDeletes();
    EXPECT_EQ(Dispatcher().DocumentCount(), 0);
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(messages.empty()) << messages.front();
}
