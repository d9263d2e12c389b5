// The table dialogs' views offscreen: the Table Properties pages follow the model (row
// buttons, wrapping, late width edits, the borders page's buttons and clicks), and the
// small dialogs keep OK closed on a blank separator or a split over 63 cells.
#include "dialogs/tables/TTablePropsForm.h"
#include "dialogs/tables/TableCellForms.h"
#include "forms/TDlgButtons.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds cells of equal width with running right edges: two cells of 2000 end at 2000 and 4000.
TTableRow Row(int cells, int32_t width)
{
    TTableRow row;
    InitTableRow(row);
    row.CellCount = cells;
    for (int k = 0; k < cells; ++k) {
        InitCellRecord(row.Cells[k]);
        row.Cells[k].RightEdge = (k + 1) * width;
        for (TBorderLine &line : row.Cells[k].Borders)
            line = NoBorderLine();
    }
    return row;
}

// The available width of 8000 is the base for percentages, so a table of two such cells fills half
// of it.
TablePropsSource Table(int rows, int cells, std::vector<TableCellRef> selected)
{
    TablePropsSource source;
    for (int r = 0; r < rows; ++r)
        source.Rows.push_back(Row(cells, 2000));
    source.SelectedCells = std::move(selected);
    source.AvailableWidth = 8000;
    return source;
}

class TableForms : public ::testing::Test
{
protected:
    // Widgets cannot be created without a Qt application, so it has to exist before a test body
    // builds its first form.
    TableForms() { EnsureGuiApp(); }
    // Runs the form's own handler for its first button, so validation takes place without a modal
    // loop.
    void Ok(TStdDlgForm &form) { form.ButtonClick(form.DlgButtons()->Button(0), 0); }

    // The unit is declared before the service that refers to it. Members are destroyed in reverse
    // order, so the unit outlives its registration. Inches make the typed and displayed numbers
    // below predictable.
    FixedMeasureUnit inches{TMeasureUnit::Inch};
    ScopedService<MeasureUnitSource> installedUnit{MeasureUnitSourceSlot(), inches};
    // Declared before the message box, whose handler appends to it. Every message is answered with
    // OK, so a refused dialog cannot stop the test.
    std::vector<AnsiString> messages;
    AnsweringMessageBox box{[this](TMessageBoxModel &model) {
        messages.push_back(model.Text());
        return std::optional<int32_t>(mrOk);
    }};
};

TEST_F(TableForms, RowButtonsFollowTheTable)
{
    TTablePropsForm one(Table(1, 2, {{0, 0}}), nullptr);
    EXPECT_FALSE(one.PrevRowBtn->isEnabled());
    EXPECT_FALSE(one.NextRowBtn->isEnabled());
    EXPECT_FALSE(one.DefBtn->isEnabled()) << "no template writer given";

    TTablePropsForm two(Table(2, 2, {{1, 0}}), nullptr);
    EXPECT_EQ(two.RowLbl->text(), "Row 2");
    // Next from the last row wraps round to the first.
    two.NextRowBtn->click();
    EXPECT_EQ(two.RowLbl->text(), "Row 1");

    // The selected rows do not adjoin, so the label counts them instead of naming a range. Neither
    // selected row is the first one, and the header box is disabled.
    TTablePropsForm apart(Table(5, 2, {{1, 0}, {3, 0}}), nullptr);
    EXPECT_EQ(apart.RowLbl->text(), "2 rows");
    EXPECT_FALSE(apart.HeaderRowChkBx->isEnabled());
}

TEST_F(TableForms, WidthEditsApplyWhenAnotherControlChanges)
{
    TTablePropsForm form(Table(1, 2, {{0, 0}}), nullptr);
    // Selecting the old text first makes the typed digit replace it rather than extend it.
    form.CellWidthEdt->selectAll();
    QTest::keyClicks(form.CellWidthEdt, "2");
    EXPECT_EQ(form.Model().Rows()[0].Cells[0].RightEdge, 2000) << "pending";
    // Clicking another control commits the pending width first and then applies its own change, so
    // both show in the model: 2 inches are 2 * 1440 = 2880 twips.
    form.CellAlignBtns[1]->click();
    EXPECT_EQ(form.Model().Rows()[0].Cells[0].RightEdge, 2880); // 2 inches
    EXPECT_EQ(form.Model().Rows()[0].Cells[0].VerticalAlignment, 1);
    form.TableWidthCmbBx->setCurrentIndex(0);
    // The form's handler is called directly after the index is set. Entry 0 switches the table to
    // a relative width.
    form.ControlChange(form.TableWidthCmbBx);
    EXPECT_NE(form.Model().Rows()[0].RelativeWidth, 0);
    // The first cell is now 2880 and the second still 2000, together 4880, which is 61 % of 8000.
    EXPECT_EQ(form.TableWidthEdt->text(), "61"); // 4880 of 8000 twips
}

TEST_F(TableForms, BordersPageButtonsAndClicks)
{
    TTablePropsForm single(Table(2, 2, {{0, 0}}), nullptr);
    // Qt reports a widget as visible only if its parents are shown too, so the page must be
    // current and the form shown before the buttons are checked.
    single.Pages->setCurrentIndex(tpBorders);
    single.show();
    EXPECT_FALSE(single.BorderBtns[1]->isVisible());
    EXPECT_FALSE(single.BorderBtns[2]->isVisible());
    EXPECT_TRUE(single.BorderBtns[3]->isVisible());
    EXPECT_EQ(single.BorderCmbBx->count(), 2); // current cell, whole table

    TTablePropsForm whole(Table(2, 2, {{0, 0}, {0, 1}}), nullptr);
    // Two cells of row 0 are selected, but entry 1 widens the scope to the whole table. That is
    // why the loop below expects lines in both rows.
    whole.BorderCmbBx->setCurrentIndex(1);
    whole.ControlChange(whole.BorderCmbBx);
    whole.BorderBtns[3]->click(); // all borders
    for (const TTableRow &row : whole.Model().Rows())
        for (int k = 0; k < 2; ++k)
            for (const TBorderLine &line : row.Cells[k].Borders)
                EXPECT_EQ(line.Type, kSingleBorderLine);
    const QPoint left = whole.HitRects()[brOuterLeft].center();
    // The press comes before the click, as with a real mouse. The left region already has a line,
    // so the click removes it, in the unselected row 1 as well.
    whole.BorderPaintBoxMouseDown();
    whole.BorderPaintBoxClick(left);
    EXPECT_EQ(whole.HoveredRegion(), brOuterLeft);
    EXPECT_EQ(whole.Model().Rows()[1].Cells[0].Borders[csLeft].Type, kNoBorderLine);
    EXPECT_EQ(whole.Regions()[brOuterLeft].Type, kNoBorderLine);
}

TEST_F(TableForms, ConvertTextToTableNeedsAnOtherCharacter)
{
    InsTableModel model(std::vector<std::u16string>{u"a;b", u"c;d"});
    TInsTableForm form(model, {});
    EXPECT_EQ(form.windowTitle(), "Convert Text to Table");
    EXPECT_FALSE(form.RowEdt->isEnabled());
    form.SeparatorBtns[sbOther]->click();
    EXPECT_TRUE(form.OtherEdt->isEnabled());
    form.OtherEdt->clear();
    QTest::keyClicks(form.OtherEdt, ";");
    // Each paragraph splits at the semicolon into two parts, so the column count follows the typed
    // separator at once.
    EXPECT_EQ(form.ColEdt->Value(), 2);
    form.OtherEdt->selectAll();
    QTest::keyClick(form.OtherEdt, Qt::Key_Backspace);
    Ok(form);
    // A result of 0 means that the dialog stays open after the message.
    EXPECT_EQ(form.ModalResult(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "This value cannot be blank.");

    TInsTableForm insert(InsTableModel(4, 6), {});
    EXPECT_EQ(insert.windowTitle(), "Insert Table");
    // Visibility is asked relative to the form because the form is never shown; a plain visibility
    // check would be false for every child.
    EXPECT_FALSE(insert.SeparatePanel->isVisibleTo(&insert));
    EXPECT_TRUE(insert.RowEdt->isEnabled());
}

TEST_F(TableForms, SplitCellsRefusesMoreThanSixtyThreeCells)
{
    // Splitting one cell of a row of 62 into 3 gives 62 - 1 + 3 = 64 cells, one over the limit.
    // With 2 columns it is 63, which is accepted on the same form after the refusal.
    TSplitCellsForm form(3, 1, {{62, 1}});
    Ok(form);
    EXPECT_EQ(form.ModalResult(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "This operation would exceed the maximum number of columns in a table row.");
    form.ColEdt->selectAll();
    QTest::keyClicks(form.ColEdt, "2");
    Ok(form);
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(TableForms, TableToTextOtherEditFollowsItsButton)
{
    TTableToTextForm form(';');
    // The semicolon selects the button for another character, and the edit is filled with it.
    EXPECT_TRUE(form.SeparatorBtns[sbOther]->isChecked());
    EXPECT_EQ(form.Edt->text(), ";");
    EXPECT_EQ(form.Separator(), ';');
    form.SeparatorBtns[sbCommas]->click();
    EXPECT_FALSE(form.Edt->isEnabled());
    // 44 is the character code of a comma. The separator now comes from the chosen button and no
    // longer from the edit.
    EXPECT_EQ(form.Separator(), 44);
}

} // namespace
