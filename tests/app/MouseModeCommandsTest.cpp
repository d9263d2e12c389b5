// The mouse mode commands of the running program: choosing a mode and choosing it again,
// the mode kept in the view options, Highlight and Font color applied once to a selection,
// the Format Brush taking the selection's format and giving it to other text.
#include "OneLineDocumentFixture.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "editing/FormatBrush.h"
#include "foundation/settings/TOptionsHolder.h"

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

class FormatBrushTableTest : public FormatBrushSessionFixture
{
protected:
    TDoc &OpenTable()
    {
        // Row 0: a red, a blue and a plain cell; row 1: three plain cells.
        return OpenRtf(dialogs_, "brush.rtf",
                       "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                       "\\trowd\\clcbpat1\\cellx1440\\clcbpat2\\cellx2880\\cellx4320"
                       "\\intbl a\\cell b\\cell c\\cell\\row "
                       "\\trowd\\cellx1440\\cellx2880\\cellx4320"
                       "\\intbl d\\cell e\\cell f\\cell\\row \\pard Plain");
    }
    static const TTableCell &Cell(TDoc &doc, int32_t par)
    {
        const TTableRow &row = *doc.TableRow(ObjectHandle(GetTableRowHandle(doc, par)));
        return row.Cells[GetCellIndex(doc, par)];
    }
};

// Brushing two cells of a row keeps that row with the two cells' formats in their order;
// brushed over two cells of another row it gives them those formats and leaves the cell
// beside them as it was. Text outside a table carries no rows.
TEST_F(FormatBrushTableTest, TheBrushCarriesTheSelectedCellsOfEachRow)
{
    TDoc &doc = OpenTable();
    const int32_t red = Cell(doc, 0).Background, blue = Cell(doc, 1).Background;
    const int32_t plain = Cell(doc, 2).Background;
    ASSERT_NE(red, blue);
    ASSERT_NE(red, plain);
    DocSelection(doc).SetSelection(0, 0, 1, 1, 0); // "a" and "b"
    ExecuteCommand(kCmdFormatBrush);
    ASSERT_EQ(GetCommandManager().MouseMode(), mmFormatBrush);
    ASSERT_EQ(FormatBrush().Rows.size(), 1u);
    ASSERT_EQ(FormatBrush().Rows[0].CellCount, 2);
    EXPECT_EQ(FormatBrush().Rows[0].Cells[0].Background, red);
    EXPECT_EQ(FormatBrush().Rows[0].Cells[1].Background, blue);

    DocSelection(doc).SetSelection(5, 0, 6, 1, 0); // "e" and "f"
    ExecuteCommand(kCmdApplyFormatBrush);
    EXPECT_EQ(Cell(doc, 4).Background, plain) << "\"d\" was not brushed";
    EXPECT_EQ(Cell(doc, 5).Background, red);
    EXPECT_EQ(Cell(doc, 6).Background, blue);

    ExecuteCommand(kCmdFormatBrush); // off
    DocSelection(doc).SetSelection(8, 0, 8, 3, 0);
    ExecuteCommand(kCmdFormatBrush);
    EXPECT_TRUE(FormatBrush().Rows.empty());
}

} // namespace
