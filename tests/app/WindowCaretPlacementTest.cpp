// The caret a document window shows stands where the text is painted: at the insertion
// point after every typed character, and shaped from the format found at the caret.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/TTextPos.h"
#include "docwindow/TDocForm.h"
#include "editing/CaretPlacement.h"
#include "files/DocumentDump.h"

#include <QFocusEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// The columns of dark (glyph) pixels in a band of rows; empty when there are none.
struct InkSpan
{
    int left = INT32_MAX;
    int right = -1; // the last dark column
    bool Empty() const { return right < 0; }
};

class WindowCaretPlacementTest : public HotKeySessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // The document of rtf in a painted window that has the focus.
    TDocForm &OpenFocused(const std::string &rtf)
    {
        const std::string name = root_ + "/doc.rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        auto &form = *dynamic_cast<TDocForm *>(Dispatcher().Document(0)->Window());
        form.resize(700, 500);
        QCoreApplication::processEvents();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&form, &focusIn);
        Repaint(form);
        return form;
    }
    static void Repaint(TDocForm &form)
    {
        QCoreApplication::processEvents();
        form.UpdateNow();
    }
    // Where glyphs are painted in the rows the caret spans, the caret itself left out.
    static InkSpan InkBesideCaret(TDocForm &form)
    {
        form.HideCaret();
        Repaint(form);
        const QImage &surface = form.Surface();
        const platform::PixelRect caret = form.Caret().Rect();
        InkSpan span;
        const int right = std::min(surface.width(), form.TextArea.right);
        for (int y = std::max(0, caret.top); y < std::min(surface.height(), caret.bottom); ++y)
            for (int x = std::max(0, form.TextArea.left); x < right; ++x)
                if (qGray(surface.pixel(x, y)) < 80) {
                    span.left = std::min(span.left, x);
                    span.right = std::max(span.right, x);
                }
        return span;
    }
    static int CaretHeight(const TDocForm &form) { return form.Caret().Rect().Height(); }

private:
    ScriptedFileDialogs dialogs_;
};

// A lagging caret stands one character (some 30 pixels here) behind the last glyph; a
// caret placed without the page margin stands left of the text.
TEST_F(WindowCaretPlacementTest, TheCaretFollowsEachTypedCharacter)
{
    TDocForm &form = OpenFocused("\\fs48 ");
    ASSERT_TRUE(form.Caret().Exists());
    const int startX = form.Caret().Pos().x;
    const int startHeight = CaretHeight(form);
    for (const char *typed : {"W", "W", "o", "W"}) {
        QTest::keyClicks(&form, typed);
        const InkSpan ink = InkBesideCaret(form);
        ASSERT_FALSE(ink.Empty()) << "the typed glyphs are painted beside the caret";
        EXPECT_LE(std::abs(ink.left - startX), 3) << "the text starts where the caret stood";
        EXPECT_LE(std::abs(form.Caret().Pos().x - (ink.right + 1)), 3)
            << "the caret stands after the last glyph, " << typed;
    }
    EXPECT_EQ(DumpDocumentText(*form.Doc()), "WWoW\n");
    EXPECT_EQ(CaretHeight(form), startHeight) << "the opened document's caret has the text's size";
}

// After an edit the caret takes the format of the text it now stands in.
TEST_F(WindowCaretPlacementTest, TheCaretTakesTheSizeOfTheTextItReaches)
{
    TDocForm &form = OpenFocused("{\\fs16 c}{\\fs72 AB}");
    const int small = CaretHeight(form);
    QTest::keyClick(&form, Qt::Key_Delete);
    ASSERT_EQ(DumpDocumentText(*form.Doc()), "AB\n");
    EXPECT_GT(CaretHeight(form), small * 3) << "a caret of 36 points, not of 8";
}

// The caret stays beside the text when the view zooms or scrolls under it.
TEST_F(WindowCaretPlacementTest, TheCaretMovesWithTheTextWhenTheViewZoomsOrScrolls)
{
    TDocForm &form = OpenFocused("\\fs48 ");
    QTest::keyClicks(&form, "WWW");
    struct Step
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        int delta;
    };
    for (const Step &step :
         {Step{"zoom in", Qt::ControlModifier, 120}, Step{"scroll down", Qt::NoModifier, -120},
          Step{"zoom out", Qt::ControlModifier, -120}}) {
        SCOPED_TRACE(step.name);
        const QPointF at(200, 200);
        QWheelEvent wheel(at, form.mapToGlobal(at), QPoint(), QPoint(0, step.delta), Qt::NoButton,
                          step.modifiers, Qt::NoScrollPhase, false);
        const TPoint scrollBefore = form.Doc()->ScrollPos();
        const int32_t zoomBefore = form.Doc()->Zoom();
        QCoreApplication::sendEvent(&form, &wheel);
        ASSERT_TRUE(form.Doc()->ScrollPos() != scrollBefore || form.Doc()->Zoom() != zoomBefore);
        const InkSpan ink = InkBesideCaret(form);
        ASSERT_FALSE(ink.Empty());
        EXPECT_LE(std::abs(form.Caret().Pos().x - (ink.right + 1)), 3);
    }
}

// Extending the selection with the keyboard shows the highlight at once.
TEST_F(WindowCaretPlacementTest, AKeyboardSelectionIsPaintedAtOnce)
{
    TDocForm &form = OpenFocused("\\fs48 WWWW");
    form.HideCaret();
    Repaint(form);
    const QImage before = form.Surface().copy();
    QTest::keyClick(&form, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_Right, Qt::ShiftModifier);
    form.HideCaret();
    Repaint(form);
    EXPECT_NE(form.Surface(), before);
}

// A selection that a command sets (here the broken links found after a bookmark went)
// is painted at once, without waiting for a scroll.
TEST_F(WindowCaretPlacementTest, ASelectionSetByACommandIsPaintedAtOnce)
{
    TDocForm &form = OpenFocused("\\fs48 Some words here");
    const QImage before = form.Surface().copy();
    TTextRange words;
    MakeParRange(0, 5, 10, words);
    form.Doc()->Selection().SetCount(1);
    *form.Doc()->Selection().GetRange(0) = words;
    ShowPlacedCaret(*form.Doc());
    Repaint(form);
    EXPECT_NE(form.Surface(), before) << "the selected words are highlighted";
}

} // namespace
