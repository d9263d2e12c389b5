// The Tabs dialog as a window: stops added through the small position dialog, a 51st
// refused with a message, the default step hidden for the paragraph dialogs, and the
// table interned only on OK.
#include "dialogs/format/TEditTabsForm.h"
#include "dialogs/format/TabsDialogs.h"
#include "document/TParAttrs.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/TTabManager.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenModalShown.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TabsDialogTest : public ::testing::Test
{
protected:
    TabsDialogTest() { EnsureGuiApp(); }
};

// The small dialog answers with the position, in twips.
void AnswerPosition(int32_t twips)
{
    // The answer is queued before the small dialog opens, because opening it blocks the caller.
    // The position is captured by value, since the handler runs after this function has returned.
    WhenModalShown<TEditTabStopForm>([twips](TEditTabStopForm &form) {
        form.PositionEdt->SetMeasure(twips);
        PressOk(form);
    });
}

TEST_F(TabsDialogTest, StopsAddedAndChangedAreInternedOnOk)
{
    TTabTable start;
    AddTab(start, 2880, ttRight, tlNone);
    TFormatTabsChange record{720, TabManager().AddTable(start)};
    // Everything inside runs while ShowTabsDialog is waiting, so it must be registered before that
    // call. The inner answer is queued the same way, just before the add button opens the second
    // dialog.
    WhenModalShown<TEditTabsForm>([](TEditTabsForm &form) {
        EXPECT_TRUE(form.DefTabEdt->isVisible());
        AnswerPosition(1440);
        form.AddTabStopBtnClick();
        ASSERT_EQ(form.TabStopLstBx->count(), 2);
        // Stops are kept in order of position, so 1440 goes in front of 2880 and becomes the
        // current row.
        EXPECT_EQ(form.TabStopLstBx->currentRow(), 0) << "the new stop's row";
        EXPECT_TRUE(form.AlignBtns[ttLeft]->isChecked());
        // Alignment and leader act on the current row, the new stop; the stop at 2880 must come
        // out unchanged.
        form.AlignBtns[ttDecimal]->click();
        form.LeaderBtns[tlDots]->click();
        form.DefTabEdt->SetMeasure(360);
        PressOk(form);
    });
    ASSERT_TRUE(ShowTabsDialog(record, kUnsetParAttr, false));
    EXPECT_EQ(record.DefaultInterval, 360);
    // The record refers to a table held by the tab manager, so the result is looked up there after
    // OK.
    const TTabTable &table = TabManager().Table(record.TabTable);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], MakeTabWord(1440, ttDecimal, tlDots));
    EXPECT_EQ(table[1], MakeTabWord(2880, ttRight, tlNone));
}

TEST_F(TabsDialogTest, AFiftyFirstStopIsRefusedAndCancelKeepsTheRecord)
{
    TTabTable full;
    // Steps of 100 twips keep the positions distinct, so the table really reaches its limit.
    for (int32_t i = 1; i <= kMaxTabCount; ++i)
        AddTab(full, i * 100, ttLeft, tlNone);
    const TFormatTabsChange start{720, TabManager().AddTable(full)};
    // The dialog edits a copy, and the untouched start is what the record is compared with after
    // Cancel.
    TFormatTabsChange record = start;
    std::vector<AnsiString> told;
    AnsweringMessageBox messages([&told](TMessageBoxModel &box) -> std::optional<int32_t> {
        told.push_back(box.Text());
        return mrOk;
    });
    WhenModalShown<TEditTabsForm>([](TEditTabsForm &form) {
        EXPECT_FALSE(form.DefTabEdt->isVisible()) << "hidden for the paragraph dialogs";
        // No answer is queued for the position dialog, because the refusal has to come before it
        // would open.
        form.AddTabStopBtnClick();
        EXPECT_EQ(form.TabStopLstBx->count(), kMaxTabCount);
        // Deleting a stop gives Cancel a real change to discard.
        form.DelTabStopBtnClick();
        form.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ShowTabsDialog(record, kUnsetParAttr, true));
    EXPECT_EQ(told, std::vector<AnsiString>{"Too many tab stops."});
    EXPECT_EQ(record.TabTable, start.TabTable);
    EXPECT_EQ(record.DefaultInterval, start.DefaultInterval);
}

TEST_F(TabsDialogTest, ThePositionDialogRefusesTooSmallAPosition)
{
    std::vector<AnsiString> told;
    AnsweringMessageBox messages([&told](TMessageBoxModel &box) -> std::optional<int32_t> {
        told.push_back(box.Text());
        return mrOk;
    });
    // An unset position must show as an empty edit, not as a number.
    int32_t position = kUnsetParAttr;
    WhenModalShown<TEditTabStopForm>([](TEditTabStopForm &form) {
        EXPECT_TRUE(form.PositionEdt->text().isEmpty());
        form.PositionEdt->setText(QStringLiteral("0"));
        PressOk(form);
        // The check is put off to a later turn of the event loop, when the press on OK has been
        // handled. Cancelling there is what ends the modal call.
        QTimer::singleShot(0, &form, [&form] {
            EXPECT_TRUE(form.isVisible()) << "an invalid position keeps it open";
            form.SetModalResult(mrCancel);
        });
    });
    EXPECT_FALSE(ShowTabPositionDialog(position));
    EXPECT_EQ(told.size(), 1u);
}

} // namespace
