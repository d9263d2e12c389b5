// The mouse mode commands of the running program: choosing a mode and choosing it again,
// the mode kept in the view options, Highlight and Font color applied once to a selection,
// the Format Brush taking the selection's format and giving it to other text.
#include "OneLineDocumentFixture.h"

#include "document/DocSelection.h"
#include "document/SelectionFormats.h"
#include "document/SelectionQueries.h"
#include "document/SelectionServices.h"
#include "document/TCompoundFragment.h"
#include "document/TOperation.h"
#include "document/TOperationHistory.h"
#include "editing/FormatBrush.h"
#include "foundation/TOptionsHolder.h"

namespace {

class MouseModeCommandsTest : public OneLineDocumentFixture
{
protected:
    int32_t Mode() { return GetCommandManager().MouseMode(); }
};

TEST_F(MouseModeCommandsTest, AModeIsChosenAndChosenAgainGoesBackToNormal)
{
    DocSelection(*doc).CollapseSelection(0);
    const struct
    {
        TCommandId command;
        int32_t mode; // afterwards
    } steps[] = {
        {kCmdEasyHand, mmEasyHand},
        {kCmdEasyHand, mmNormal},
        {kCmdMagnifyingGlass, mmMagnifyingGlass},
        {kCmdHighlight, mmHighlight},
        {kCmdHighlight, mmNormal},
        {kCmdFontColor, mmFontColor},
        {kCmdNormalMouseMode, mmNormal},
    };
    for (const auto &step : steps) {
        ExecuteCommand(step.command);
        EXPECT_EQ(Mode(), step.mode) << step.command;
        EXPECT_EQ(GetOptionsHolder().NormalView.MouseMode, step.mode) << "kept in the view options";
        EXPECT_EQ(GetCommandManager().GetCommandState(step.command),
                  step.mode == step.command - kCmdNormalMouseMode ? 1 : 0);
    }
    ASSERT_TRUE(IsCommandEnabled(kCmdPickNewFormatFromDocument));
    ExecuteCommand(kCmdPickNewFormatFromDocument);
    EXPECT_EQ(Mode(), mmPickFormat) << "the format picker";
    ExecuteCommand(kCmdPickNewFormatFromDocument);
    EXPECT_EQ(Mode(), mmNormal) << "chosen again: off";
}

// With text selected Highlight and Font color colour it once and the mode stays normal;
// the same colour again takes it away. Each is one undo step under its own name.
TEST_F(MouseModeCommandsTest, HighlightAndFontColorColourASelectionOnce)
{
    const SelectionServices &services = GetSelectionServices();
    const struct
    {
        TCommandId command;
        TCharAttr attr;
        int32_t color;
        TOperationName name;
    } cases[] = {
        {kCmdHighlight, caHighlight, services.HighlightColor(), onHighlight},
        {kCmdFontColor, caColor, services.FontColor(), onFontColor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        Select(4, 7);
        ExecuteCommand(c.command);
        EXPECT_EQ(Mode(), mmNormal);
        EXPECT_EQ(FormatOf(4, 7)[c.attr], c.color);
        EXPECT_NE(FormatOf(0, 3)[c.attr], c.color) << "only the selection";
        ASSERT_NE(doc->History().UndoEntry(), nullptr);
        EXPECT_EQ(doc->History().UndoEntry()->Name, c.name);
        Select(4, 7);
        ExecuteCommand(c.command);
        EXPECT_EQ(FormatOf(4, 7)[c.attr], kAutoColor) << "the colour it had goes";
    }
}

// The brush takes the selection's character format (and the paragraph's only when the
// selection reaches the paragraph's end); 15550 gives it to the text selected next and
// leaves the caret. Highlight chosen in the brush mode takes the highlight out of it.
TEST_F(MouseModeCommandsTest, TheFormatBrushCarriesTheSelectionsFormat)
{
    Select(0, 3);
    ExecuteCommand(kCmdBold);
    Select(0, 3);
    ExecuteCommand(kCmdFormatBrush);
    ASSERT_EQ(Mode(), mmFormatBrush);
    EXPECT_EQ(FormatBrush().CharAttrs[caBold], 1);
    EXPECT_TRUE(IsParAttrUnset(FormatBrush().ParAttrs, pfAlignment))
        << "the word ends no paragraph";
    const TCharAttrs *typing = GetSelectionServices().FormatBrushCharFormat();
    ASSERT_NE(typing, nullptr) << "typed text takes the brush's format";

    FormatBrush().CharAttrs[caHighlight] = 0xFF00;
    ExecuteCommand(kCmdHighlight);
    EXPECT_EQ(Mode(), mmFormatBrush) << "the mode stays";
    EXPECT_EQ(FormatBrush().CharAttrs[caHighlight], kUnsetCharAttr);

    Select(8, 13);
    ExecuteCommand(kCmdApplyFormatBrush);
    EXPECT_FALSE(HasSelection(*doc)) << "the caret replaces the selection";
    EXPECT_EQ(FormatOf(8, 13)[caBold], 1);
    EXPECT_NE(FormatOf(4, 7)[caBold], 1);
    ExecuteCommand(kCmdFormatBrush);
    EXPECT_EQ(Mode(), mmNormal);
    EXPECT_EQ(GetSelectionServices().FormatBrushCharFormat(), nullptr);
}

} // namespace
