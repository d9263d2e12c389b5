// Text typed after the caret moved, by keys or the mouse, takes the format found at the
// caret's new place, never the one the caret had where the document was opened.
#include "HitTestFixture.h"

#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/EditStateFlags.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/text/TextOperationHandlers.h"
#include "layout/caret/CaretMoves.h"

#include <QKeyEvent>

#include <functional>

namespace {

const std::u16string kHeading = u"Heading";
const std::u16string kBody = u"Body text of the letter.";

} // namespace

class CaretMoveFormatTest : public MouseTest
{
protected:
    CaretMoveFormatTest()
    {
        RegisterTextOperations();
        CreateHotKeyManager();
    }

    // A large bold heading over plain body text, the caret at the start as a document
    // shows it when it is opened.
    void OpenLetter()
    {
        MakeDocument({{kHeading, false, 0, 32, true}, {kBody}, {kBody}});
        DocSelection(*doc).UpdateSelectionState();
        TakeFormatsAtCaret(*doc);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&Form(), &down);
    }

    TCharAttrs FormatBeforeCaret()
    {
        TCharAttrs format;
        GetCharFormatAt(*doc, doc->Caret, format);
        return format;
    }
};

TEST_F(CaretMoveFormatTest, TypedTextTakesTheFormatAtTheNewCaret)
{
    struct Case
    {
        const char *move;
        std::function<void()> run;
    } cases[] = {
        {"Ctrl+End", [this] { Key(Qt::Key_End, Qt::ControlModifier); }},
        {"Down", [this] { Key(Qt::Key_Down); }},
        {"Ctrl+Down", [this] { Key(Qt::Key_Down, Qt::ControlModifier); }},
        {"a click into the body", [this] { Click(PointAt(1, 4, 1)); }},
        {"a drag selection given up",
         [this] {
             Send(QEvent::MouseButtonPress, PointAt(2, 2, 1), {});
             Move(PointAt(2, 9, 1));
             Move(PointAt(2, 2, 1));
             Send(QEvent::MouseButtonRelease, PointAt(2, 2, 1), {});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        OpenLetter();
        c.run();
        ASSERT_GT(doc->Caret.Par, 0);
        EXPECT_EQ(doc->TypingFormat.Typing[caSize], DefaultCharAttrs()[caSize]);
        EXPECT_EQ(doc->TypingFormat.Typing[caBold], 0);
        Form().TypeChar(u'x');
        const TCharAttrs typed = FormatBeforeCaret();
        EXPECT_EQ(typed[caSize], DefaultCharAttrs()[caSize]);
        EXPECT_EQ(typed[caBold], 0);
    }
}

// A format given at the caret (Ctrl+B with nothing selected) waits for the text typed
// there; once the caret has moved on, the text there takes its own format again.
TEST_F(CaretMoveFormatTest, AFormatGivenAtTheCaretStaysWithThatPlace)
{
    OpenLetter();
    Click(PointAt(1, 4, 1));
    doc->SelectionCharFormat[caItalic] = 1;
    doc->SetStateFlag(sfKeepTypingFormat, true);
    Click(PointAt(1, 4, 1));
    EXPECT_EQ(doc->TypingFormat.Typing[caItalic], 1) << "a click at the same place";
    Key(Qt::Key_Right);
    EXPECT_FALSE(doc->StateFlag(sfKeepTypingFormat));
    EXPECT_EQ(doc->TypingFormat.Typing[caItalic], 0);
}
