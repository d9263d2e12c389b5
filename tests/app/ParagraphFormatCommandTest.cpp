// Format > Paragraph, Tabs and Borders & Shading in the running program: OK applies what changed to
// the selected paragraphs as one undo step, Cancel nothing; the find box's paragraph
// command edits the search format in unset mode.
#include "OneLineDocumentFixture.h"

#include "app/commands/format/ParagraphDialogCommands.h"
#include "dialogs/format/TBorderForm.h"
#include "dialogs/format/TEditTabsForm.h"
#include "dialogs/format/TParFormatForm.h"
#include "document/TPar.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/TTabManager.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindReplaceForm.h"
#include "tests/support/WhenModalShown.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Runs the format commands on a one-line document and drives the dialogs they open. Each test
// hands WhenModalShown a callback before it executes the command, since the callback has to be
// waiting when the dialog appears and must also end it. The tests then read the paragraph's
// attributes and compare the undo index with the value noted at the start. The find box test
// writes to the search settings instead, which are shared beyond the fixture and so are reset in
// TearDown.
class ParagraphFormatCommandTest : public OneLineDocumentFixture
{
protected:
    void TearDown() override
    {
        // The find box test leaves a centred alignment in these settings; without the reset, later
        // tests in the same process would start with it.
        SearchSettings() = TSearchSettings{};
        OneLineDocumentFixture::TearDown();
    }
    int32_t UndoDepth() const { return doc->History().Index(); }
};

void Centre(TParFormatForm &form, int32_t result)
{
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is raised by hand for the form to see a choice.
    form.AlignBx->setCurrentIndex(1);
    form.AlignBx->activated(1);
    if (result == mrOk)
        PressOk(form);
    else
        form.SetModalResult(result);
}

TEST_F(ParagraphFormatCommandTest, OkCentresTheParagraphAsOneStepAndCancelDoesNothing)
{
    Select(4, 7);
    const int32_t depth = UndoDepth();
    // Cancel runs first, so the same depth serves both halves: still depth after it, then depth +
    // 1 after OK.
    WhenModalShown<TParFormatForm>([](TParFormatForm &form) { Centre(form, mrCancel); });
    ASSERT_TRUE(IsCommandEnabled(kCmdParagraphFormat));
    ExecuteCommand(kCmdParagraphFormat);
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Alignment, 0);

    WhenModalShown<TParFormatForm>([](TParFormatForm &form) {
        EXPECT_FALSE(form.Model().UnsetMode());
        Centre(form, mrOk);
    });
    ExecuteCommand(kCmdParagraphFormat);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Alignment, 1);
    EXPECT_EQ(UndoDepth(), depth + 1);
}

TEST_F(ParagraphFormatCommandTest, TabsAddsAStopToTheParagraphAsOneStep)
{
    const int32_t depth = UndoDepth();
    WhenModalShown<TEditTabsForm>([](TEditTabsForm &form) {
        // The inner callback is set before the button click because that click opens the second
        // dialog; the outer form is confirmed once the stop has been added.
        WhenModalShown<TEditTabStopForm>([](TEditTabStopForm &position) {
            position.PositionEdt->SetMeasure(1440);
            PressOk(position);
        });
        form.AddTabStopBtnClick();
        PressOk(form);
    });
    ASSERT_TRUE(IsCommandEnabled(kCmdTabs));
    ExecuteCommand(kCmdTabs);
    // The paragraph keeps a reference into the tab manager, not the stops themselves. Comparing
    // the whole table also proves that no second stop slipped in.
    const TTabTable &table = TabManager().Table(doc->ParagraphAt(0)->Attrs().TabTable);
    EXPECT_EQ(table, TTabTable{MakeTabWord(1440, ttLeft, tlNone)});
    EXPECT_EQ(UndoDepth(), depth + 1);
}

// The ruler's double click on a stop runs the parameterised tabs command with the stop's
// row, which the dialog selects first.
TEST_F(ParagraphFormatCommandTest, TheTabsCommandAtAStopSelectsItsRow)
{
    WhenModalShown<TEditTabsForm>([](TEditTabsForm &form) {
        WhenModalShown<TEditTabStopForm>([](TEditTabStopForm &position) {
            // The stops at 720 and 2880 make rows 0 and 1, so row 1 below is the stop at 2880 and
            // differs from a default first row.
            position.PositionEdt->SetMeasure(720);
            PressOk(position);
        });
        form.AddTabStopBtnClick();
        WhenModalShown<TEditTabStopForm>([](TEditTabStopForm &position) {
            position.PositionEdt->SetMeasure(2880);
            PressOk(position);
        });
        form.AddTabStopBtnClick();
        PressOk(form);
    });
    ExecuteCommand(kCmdTabs);
    // Starts at -1, which is no requested row, so the test fails if the dialog does not appear.
    int selected = -1;
    WhenModalShown<TEditTabsForm>([&selected](TEditTabsForm &form) {
        selected = form.TabStopLstBx->currentRow();
        form.reject();
    });
    // The parameter travels as an address, so the variable must live until the command returns.
    int32_t row = 1;
    GetCommandManager().ExecuteWithParam(kCmdTabsAtStop, &row);
    EXPECT_EQ(selected, 1);
}

TEST_F(ParagraphFormatCommandTest, BordersAndShadingFrameTheParagraphAsOneStep)
{
    const int32_t depth = UndoDepth();
    WhenModalShown<TBorderForm>([](TBorderForm &form) {
        form.Model().Quick(qbOutside);
        form.Model().SetShading(0xC0C0C0);
        PressOk(form);
    });
    ASSERT_TRUE(IsCommandEnabled(kCmdParagraphBordersShading));
    ExecuteCommand(kCmdParagraphBordersShading);
    const TParAttrs &attrs = doc->ParagraphAt(0)->Attrs();
    EXPECT_EQ(GetBorderSet(attrs.BorderSet)->Lines[bsTop].Type, kSingleBorderLine);
    // The outside frame gives the top a line but none between paragraphs, which tells it apart
    // from a full grid.
    EXPECT_EQ(GetBorderSet(attrs.BorderSet)->Lines[bsBetween].Type, kNoBorderLine);
    EXPECT_EQ(attrs.Shading, 0xC0C0C0);
    EXPECT_EQ(UndoDepth(), depth + 1);
}

TEST_F(ParagraphFormatCommandTest, TheFindBoxEditsItsSearchParagraphFormat)
{
    WhenModalShown<TParFormatForm>([](TParFormatForm &form) {
        EXPECT_TRUE(form.Model().UnsetMode());
        Centre(form, mrOk);
    });
    // The find box takes the menu command's number plus one, not the number itself.
    ASSERT_TRUE(FindTargetsSlot().Get().RunFormatCommand(kCmdParagraphFormat + 1));
    EXPECT_EQ(SearchSettings().FindFormat.Pars.Alignment, 1);
    // An indent nobody touched must stay unset, or the search would also demand a particular
    // indent.
    EXPECT_EQ(GetParAttr(SearchSettings().FindFormat.Pars, pfLeftIndent), kUnsetParAttr);
}

} // namespace
