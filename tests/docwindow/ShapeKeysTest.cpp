// Keys on selected floating shapes in an offscreen document window: Tab and Shift+Tab
// among the shapes, the arrows nudging them and Shift with the arrows resizing them,
// Esc ending wrap-point editing; each change one undo step.
#include "DocFormTestSupport.h"
#include "FormHotKeys.h"

#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/ShapeContextKeys.h"
#include "docwindow/shapes/ShapePresses.h"
#include "editing/ShapeFormatting.h"
#include "editing/text/TextOperationHandlers.h"
#include "foundation/ScreenUnits.h"
#include "platform/keyboard/VirtualKeys.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/support/FloatingShapes.h"
#include "tests/support/OperationStandIns.h"

#include <QKeyEvent>

using namespace platform;

namespace {

// Three square shapes anchored in "a|b|c|" at 1440-twip squares, z-orders 0-2.
class ShapeKeysTest : public ::testing::Test
{
protected:
    // The shapes are appended in order, so the tests address them by the handles 1, 2 and 3. The
    // operation handlers and the hot key manager are set up before the document exists, and
    // targets.form is filled in last because the window comes with the document.
    ShapeKeysTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        RegisterShapeOperationHandlers();
        CreateHotKeyManager();
        GetHotKeyManager().Connect(&runner, &targets);
        doc = NewDocumentWithWindow();
        TPar &par = *doc->ParagraphAt(0);
        for (int i = 0; i < 3; ++i) {
            par.AppendText(std::u16string(1, char16_t(u'a' + i)));
            auto shape = std::make_unique<TShape>(doc.get());
            shape->Props.WrapKind = kWrapSquare;
            shape->Props.StackingOrder = i;
            // All three shapes start with the same rectangle, so a single saved rectangle can
            // serve as the starting value for every one of them. It is twice as wide as high,
            // which the resize cases rely on.
            shape->Props.Rect = {0, 0, 1440, 720};
            AppendFloatingShape(*doc, par, std::move(shape));
        }
        par.AppendCode(icSpecialChar, scParMark);
        targets.form = &Form();
        Form().resize(400, 300);
    }
    // The document goes while the fakes declared before it are still alive. Keep doc the last
    // field, so that the order of destruction agrees with this.
    ~ShapeKeysTest() override { doc.reset(); }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }
    // Sends the press and the release with sendEvent, which returns after delivery, so a test can
    // check the outcome right after the call. Tab carries its character as text; the other keys
    // carry none.
    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Tab ? "\t" : "");
        QApplication::sendEvent(&Form(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&Form(), &up);
    }
    // Returns a copy, so a rectangle saved before a key press keeps its old values while the shape
    // changes.
    ShapeRect Rect(ObjectHandle shape) const { return doc->Shape(shape)->Props.Rect; }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SettableEditOptions services;
    SelectionStateFollowUps followUps;
    RecordingCommands runner;
    FormTargets targets;
    std::unique_ptr<TDoc> doc;
};

TEST_F(ShapeKeysTest, TabMovesTheSelectionRoundTheShapes)
{
    // The third and fourth rows are the wrap-round: Tab goes from the last shape to the first,
    // Shift+Tab from the first to the last.
    const struct
    {
        ObjectHandle from;
        Qt::KeyboardModifiers modifiers;
        ObjectHandle to;
    } cases[] = {
        {1, {}, 2}, {2, {}, 3}, {3, {}, 1}, {1, Qt::ShiftModifier, 3}, {2, Qt::ShiftModifier, 1},
    };
    for (const auto &c : cases) {
        doc->SelectedShapes = {c.from};
        Press(Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(doc->SelectedShapes, std::vector<ObjectHandle>{c.to}) << c.from;
    }
    // Without a selected shape Tab is the text's.
    doc->SelectedShapes.clear();
    Press(Qt::Key_Tab);
    EXPECT_TRUE(doc->SelectedShapes.empty());
}

TEST_F(ShapeKeysTest, ArrowsNudgeAndShiftArrowsResizeTheSelectedShapes)
{
    // A plain arrow shifts both opposite edges by 20 twips, so the size stays. Shift+Right moves
    // all four edges outwards, from 1440 by 720 to 1520 by 760, and Shift+Down moves them inwards
    // to 1360 by 680; the proportion of two to one holds in both.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        ShapeRect expected;
    } cases[] = {
        {Qt::Key_Right, {}, {20, 0, 1460, 720}},
        {Qt::Key_Left, {}, {-20, 0, 1420, 720}},
        {Qt::Key_Down, {}, {0, 20, 1440, 740}},
        {Qt::Key_Up, {}, {0, -20, 1440, 700}},
        // Twice as wide as high: 40 twips sideways for each 20 up and down.
        {Qt::Key_Right, Qt::ShiftModifier, {-40, -20, 1480, 740}},
        {Qt::Key_Up, Qt::ShiftModifier, {-40, -20, 1480, 740}},
        {Qt::Key_Down, Qt::ShiftModifier, {40, 20, 1400, 700}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Shape 2 is left out of the selection to show that only selected shapes change.
        doc->SelectedShapes = {1, 3};
        const ShapeRect before = Rect(1);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Rect(1), c.expected);
        EXPECT_EQ(Rect(3), c.expected) << "every selected shape moves";
        EXPECT_EQ(Rect(2), before) << "others stay";
        // A single undo must bring back both shapes, which proves that the key made one step for
        // the whole selection. It also gives the next case the same starting rectangle.
        Undo(*doc, true);
        EXPECT_EQ(Rect(1), before);
        EXPECT_EQ(Rect(3), before);
    }
}

TEST_F(ShapeKeysTest, ResizingKeepsSidesWithinBoundsAndDraftViewsStepTheAlignment)
{
    // Both sides are already at the lower limit, so a step that would shrink them must change
    // nothing.
    doc->Shape(1)->Props.Rect = {0, 0, 360, 360};
    doc->SelectedShapes = {1};
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Rect(1), (ShapeRect{0, 0, 360, 360})) << "no side below 360 twips";

    // Left, centre and right form a row without wrap-round: right of kPosRight stays kPosRight. An
    // absolute position and a vertical key leave the alignment alone.
    const struct
    {
        int32_t posh;
        uint8_t key;
        int32_t expected;
    } steps[] = {
        {kPosLeft, VK_RIGHT, kPosCentre},  {kPosCentre, VK_LEFT, kPosLeft},
        {kPosCentre, VK_RIGHT, kPosRight}, {kPosRight, VK_LEFT, kPosCentre},
        {kPosRight, VK_RIGHT, kPosRight},  {kPosAbsolute, VK_RIGHT, kPosAbsolute},
        {kPosLeft, VK_DOWN, kPosLeft},
    };
    doc->SetViewMode(vmDraft);
    for (const auto &s : steps) {
        doc->Shape(1)->Props.SetProp(kSpPosH, s.posh);
        // Called directly with a virtual key code instead of through the window. The changed
        // properties come back in the result, one entry per handle passed, and the rectangle in
        // them must equal the shape's own, since here only the alignment steps.
        const std::vector<TShapeProps> props = NudgedShapeProps(*doc, {1}, s.key, false, 20);
        EXPECT_EQ(props[0].GetProp(kSpPosH), s.expected) << s.posh << " " << int(s.key);
        EXPECT_EQ(props[0].Rect, Rect(1));
    }
}

TEST_F(ShapeKeysTest, EscEndsWrapPointEditing)
{
    doc->SelectedShapes = {2};
    // Esc takes away the focus only; the shape stays selected.
    doc->FocusedShape = 2;
    Press(Qt::Key_Escape);
    EXPECT_EQ(doc->FocusedShape, kNoHandle);
    EXPECT_EQ(doc->SelectedShapes, std::vector<ObjectHandle>{2});
}

TEST_F(ShapeKeysTest, PressesSelectAndToggleShapes)
{
    // A press without flags selects the shape alone, unless it is already selected: then {1, 3}
    // stays whole. Either of the first two flags toggles the shape instead, so pressing 2 turns
    // {1} into {1, 2}, {1, 2} into {1} and {2} into an empty selection.
    const struct
    {
        std::vector<ObjectHandle> before;
        ShapePress press;
        std::vector<ObjectHandle> after;
    } cases[] = {
        {{}, {2}, {2}},
        {{1, 3}, {2}, {2}},
        {{1, 3}, {3}, {1, 3}},
        {{1}, {2, true}, {1, 2}},
        {{1, 2}, {2, false, true}, {1}},
        {{2}, {2, true}, {}},
    };
    for (const auto &c : cases) {
        doc->SelectedShapes = c.before;
        doc->Selection().SetRange(0, 0, 0, 1);
        PressOnShape(*doc, c.press);
        EXPECT_EQ(doc->SelectedShapes, c.after) << c.press.Shape;
    }
    doc->SelectedShapes.clear();
    // The fixture gave this shape square wrapping, so it is switched to tight before the press.
    doc->Shape(3)->Props.WrapKind = kWrapTight;
    PressOnShape(*doc, {3, false, false, true});
    EXPECT_EQ(doc->FocusedShape, 3) << "a tight picture alone shows its wrap points";
}

} // namespace
