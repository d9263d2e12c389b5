// Picture layout and order commands of the Format menu on an opened document: an inline
// picture made square and back, the position presets and the stacking order, each taken
// back by one undo; and the commands disabled until a picture is selected.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/EnabledRuleContext.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TShape.h"
#include "foundation/TPNGImage.h"

#include <string>

namespace {

std::string PictureGroup()
{
    const AnsiString png = TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes();
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : png)
        hex += {digits[c >> 4], digits[c & 15]};
    return "{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + hex + "}";
}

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
    doc.Selection().SetRange(0, 2, 0, 3);
    ASSERT_TRUE(IsCommandEnabled(kCmdWrapInLineWithText + 1));

    ExecuteCommand(kCmdWrapInLineWithText + 1);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapSquare);
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 5) << "the placeholder gives way to a field";
    EXPECT_NE(doc.Shape(1)->AnchorField, kNoHandle);
    EXPECT_EQ(doc.SelectedShapes, std::vector<ObjectHandle>{1});
    const ShapeRect square = Props(doc, 1).Rect;
    EXPECT_EQ(square.Right - square.Left, 600) << "floating at its shown size";

    ExecuteCommand(kCmdWrapInLineWithText);
    EXPECT_EQ(Props(doc, 1).WrapKind, kWrapInline);
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 6);
    EXPECT_TRUE(doc.SelectedShapes.empty());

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
    const struct
    {
        TCommandId id;
        int32_t posh, posv;
    } presets[] = {{kCmdMoveWithText + 2, kPosLeft, kPosLeft},
                   {kCmdMoveWithText + 6, kPosCentre, kPosCentre},
                   {kCmdLastPositionPreset, kPosRight, kPosRight}};
    for (const auto &p : presets) {
        ExecuteCommand(p.id);
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosH), p.posh) << p.id;
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosV), p.posv) << p.id;
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosRelH), kRelMargin);
        EXPECT_EQ(Props(doc, 1).GetProp(kSpPosRelV), kRelMargin);
    }

    ExecuteCommand(kCmdBringToFront);
    EXPECT_EQ(Props(doc, 1).StackingOrder, 1);
    EXPECT_EQ(Props(doc, 2).StackingOrder, 0);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Props(doc, 1).StackingOrder, 0);
    EXPECT_EQ(Props(doc, 2).StackingOrder, 1);
}

} // namespace
