// Picture layout and order commands of the Format menu on an opened document: an inline
// picture made square and back, the position presets and the stacking order, each taken
// back by one undo; and the commands disabled until a picture is selected.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/insert/PictureLayoutCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/support/HexText.h"

#include <string>

namespace {

// The bitmap of 4 by 2 pixels and the goal size of 600 by 300 twips share the ratio 2:1, so the
// picture is shown undistorted. The goal width is also the number the square-wrap test expects
// once the picture floats.
std::string PictureGroup()
{
    const AnsiString png = TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes();
    return "{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + HexText(png) + "}";
}

// A floating shape that holds the same picture, in a rectangle of 600 by 300 at the origin. The
// caller gives z as the stacking order, so two shapes of one document need different values. The
// test of the check marks relies on such a shape starting with square wrapping.
std::string FloatingGroup(int z)
{
    return "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright600\\shpbottom300\\shpwr2\\shpz" +
           std::to_string(z) + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv " +
           PictureGroup() + "}}}}";
}

class PictureLayoutCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Writes the body to a file of its own, as the counter goes into the name, so a second call in
    // one test does not overwrite the first file. The scripted dialog must hold the path before
    // the open command runs; the new document is then the last in the dispatcher's list.
    TDoc &Open(const std::string &rtf)
    {
        const std::string name = root_ + "/pictures" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    static TShapeProps &Props(TDoc &doc, ObjectHandle shape) { return doc.Shape(shape)->Props; }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(PictureLayoutCommandsTest, AnInlinePictureBecomesSquareAndBack)
{
    TDoc &doc = Open("ab" + PictureGroup() + "cd");
    EXPECT_FALSE(IsCommandEnabled(kCmdWrapInLineWithText + 1)) << "no picture selected";
    // Offsets 2 to 3 of the first paragraph cover just the picture's placeholder, which follows
    // "ab".
    doc.Selection().SetRange(0, 2, 0, 3);
    ASSERT_TRUE(IsCommandEnabled(kCmdWrapInLineWithText + 1));

    ExecuteCommand(kCmdWrapInLineWithText + 1);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapSquare);
    // Inline, the paragraph counts 6: four letters, the placeholder and the paragraph end.
    // Floating takes the placeholder out, which leaves 5.
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 5) << "the placeholder gives way to a field";
    EXPECT_NE(doc.Shape(1)->AnchorField, kNoHandle);
    // The selection passes from the text range to the shape itself, so the next command finds its
    // picture here.
    EXPECT_EQ(doc.SelectedShapes, std::vector<ObjectHandle>{1});
    const ShapeRect square = Props(doc, 1).Rect;
    EXPECT_EQ(square.Right - square.Left, 600) << "floating at its shown size";

    ExecuteCommand(kCmdWrapInLineWithText);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapInline);
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 6);
    EXPECT_TRUE(doc.SelectedShapes.empty());

    // Each layout command made one step: the first undo brings back the square wrapping, the
    // second the inline picture with its placeholder.
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapSquare);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapInline);
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 6);
}

TEST_F(PictureLayoutCommandsTest, PresetsAndOrderChangeTheSelectedShapes)
{
    TDoc &doc = Open("a" + FloatingGroup(0) + "b" + FloatingGroup(1));
    doc.SelectedShapes = {1};
    // The vertical column uses the same constants as the horizontal one, so kPosLeft there means
    // the top and kPosRight the bottom.
    const struct
    {
        TCommandId id;
        int32_t posh, posv;
    } presets[] = {{kCmdMoveWithText + 2, kPosLeft, kPosLeft},
                   {kCmdMoveWithText + 6, kPosCentre, kPosCentre},
                   {kCmdLastPositionPreset, kPosRight, kPosRight}};
    // The presets run one after another without undo, so each must replace the position the one
    // before it set.
    for (const auto &p : presets) {
        ExecuteCommand(p.id);
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosH), p.posh) << p.id;
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosV), p.posv) << p.id;
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosRelH), kRelMargin);
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosRelV), kRelMargin);
    }

    // The two shapes trade places: 0 and 1 become 1 and 0, and no new number above 1 is given out.
    // One undo must restore both shapes, not just the selected one.
    ExecuteCommand(kCmdBringToFront);
    EXPECT_EQ(Props(doc, 1).StackingOrder, 1);
    EXPECT_EQ(Props(doc, 2).StackingOrder, 0);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Props(doc, 1).StackingOrder, 0);
    EXPECT_EQ(Props(doc, 2).StackingOrder, 1);
}

// The menu's check marks: the selected shapes' common wrap style, Move with Text or Fix
// Position on Page and position preset; mixed when two selected shapes differ.
TEST_F(PictureLayoutCommandsTest, CheckedStatesFollowTheSelectedShapes)
{
    TDoc &doc = Open("a" + FloatingGroup(0) + "b" + FloatingGroup(1));
    const TCommandId centre = kCmdFirstPositionPreset + 4; // centre, middle
    EXPECT_EQ(GetCommandState(kCmdWrapSquare), 0) << "nothing selected";
    // Both shapes get the centre preset before the selection narrows to the first, which then goes
    // behind the text. They now differ in wrapping but are both still fixed on the page.
    doc.SelectedShapes = {1, 2};
    ExecuteCommand(centre);
    doc.SelectedShapes = {1};
    ExecuteCommand(kCmdWrapBehindText); // the first one only
    // The expected state is 0 for unchecked, 1 for checked and 2 for mixed.
    struct Case
    {
        const char *what;
        std::vector<ObjectHandle> selected;
        TCommandId id;
        int state;
    };
    const Case cases[] = {
        {"square", {2}, kCmdWrapSquare, 1},
        {"not tight", {2}, kCmdWrapTight, 0},
        {"at the centre preset", {2}, centre, 1},
        {"not at the first preset", {2}, kCmdFirstPositionPreset, 0},
        {"fixed on the page by a preset", {1, 2}, kCmdFixPositionOnPage, 1},
        {"so not moving with text", {1, 2}, kCmdMoveWithText, 0},
        {"behind the text", {1}, kCmdWrapBehindText, 1},
        {"behind and square", {1, 2}, kCmdWrapSquare, 2},
        {"behind and square", {1, 2}, kCmdWrapBehindText, 2},
        {"a shape behind the text is at no preset", {1, 2}, centre, 2},
    };
    for (const Case &c : cases) {
        doc.SelectedShapes = c.selected;
        EXPECT_EQ(GetCommandState(c.id), c.state) << c.what;
    }
    EXPECT_EQ(GetCommandState(kCmdEditWrapPoints), 0);
}

} // namespace
