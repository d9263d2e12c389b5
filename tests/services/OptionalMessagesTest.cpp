// The "Optional Messages" dialog: switching messages on and off, the answer assumed while
// one is off, and the list as the user sees it.
#include "tests/support/GuiApp.h"

#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "services/dialogs/TOptionalMsgForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks the model and the form behind the list of messages a user can switch off. One byte is
// stored per entry: zero while the message is shown, or kOff combined with the answer assumed in
// its place. These bytes live outside the fixture, so it zeroes them before and after each test.
// Model tests change a model and call Commit to reach the bytes; form tests work the list, the
// answer box and the buttons, then read the bytes back.
constexpr int32_t kYesNoEntry = 0;    // "File "%s" is used by another program. Make a copy?"
constexpr int32_t kNoIgnoreEntry = 5; // the page size warning: No or Ignore
constexpr int32_t kOkOnlyEntry = 8;   // backups turned off
constexpr int32_t kCountingEntry = 4; // "... Safe Copies (%d). Restore documents?"
// The flag shares the byte with the answer, so kOff | mbYes reads as "off, assume Yes".
constexpr uint8_t kOff = kRememberedAnswerFlag;

class OptionalMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        ClearAnswers();
    }
    void TearDown() override { ClearAnswers(); }
    static void ClearAnswers()
    {
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }
    // List rows follow DisplayOrder rather than entry numbers, so the row is found by searching.
    // An entry missing from the order would give one past the last row.
    static int32_t RowOf(int32_t entry)
    {
        const auto &order = OptionalMessagesModel::DisplayOrder();
        return static_cast<int32_t>(std::find(order.begin(), order.end(), entry) - order.begin());
    }
};

TEST_F(OptionalMessagesTest, DisplayOrderListsEveryEntryOnce)
{
    // A copy, so that sorting leaves the model's own order alone. Once sorted, position n must
    // hold n; a duplicate or a gap breaks that somewhere.
    auto order = OptionalMessagesModel::DisplayOrder();
    std::sort(order.begin(), order.end());
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        EXPECT_EQ(order[entry], entry);
}

TEST_F(OptionalMessagesTest, LinesShowPlaceholdersAsHashesAndBreaksAsBlanks)
{
    // A %s placeholder becomes ### and a %d becomes a single #.
    EXPECT_EQ(OptionalMessagesModel::LineText(kYesNoEntry),
              "File \"###\" is used by another program. Make a copy?");
    EXPECT_EQ(OptionalMessagesModel::LineText(kCountingEntry),
              "Quillmar has found Safe Copies (#). Restore documents?");
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        EXPECT_EQ(OptionalMessagesModel::LineText(entry).find_first_of("\r\n"), AnsiString::npos);
}

// One run: the entry, its byte beforehand, and the byte expected after unticking and Commit.
struct UntickCase
{
    int32_t entry;
    uint8_t before;
    uint8_t stored;
};

TEST_F(OptionalMessagesTest, UntickingKeepsAnAllowedAnswerElseTakesTheFirst)
{
    const UntickCase cases[] = {
        {kYesNoEntry, 0, kOff | mbYes},                     // shown: Yes
        {kYesNoEntry, kOff | mbNo, kOff | mbNo},            // No kept
        {kYesNoEntry, kOff | mbRetry, kOff | mbYes},        // not offered: Yes
        {kNoIgnoreEntry, 0, kOff | mbNo},                   // Yes not offered: No
        {kNoIgnoreEntry, kOff | mbIgnore, kOff | mbIgnore}, // Ignore kept
        {kOkOnlyEntry, 0, kOff | mbOK},
    };
    for (const UntickCase &c : cases) {
        // Stored before the model is built, so that the model starts from the case's earlier
        // answer.
        SetOptionalMessageAnswer(c.entry, c.before);
        OptionalMessagesModel model;
        model.SetShown(c.entry, false);
        model.Commit();
        EXPECT_EQ(GetOptionalMessageAnswer(c.entry), c.stored) << c.entry << " " << int(c.before);
    }
}

TEST_F(OptionalMessagesTest, TickingShowsAgainAndCancelIsNeverAnAnswer)
{
    SetOptionalMessageAnswer(kYesNoEntry, kOff | mbNo);
    OptionalMessagesModel model;
    EXPECT_FALSE(model.IsShown(kYesNoEntry));
    model.SetShown(kYesNoEntry, true);
    EXPECT_TRUE(model.IsShown(kYesNoEntry));
    EXPECT_EQ(GetOptionalMessageAnswer(kYesNoEntry), kOff | mbNo) << "not before OK";
    // Commit writes plain 0: the earlier No goes together with the flag and is not kept for the
    // next unticking.
    model.Commit();
    EXPECT_EQ(GetOptionalMessageAnswer(kYesNoEntry), 0);
    // Entry 3 asks Yes, No or Cancel.
    EXPECT_EQ(OptionalMessagesModel::AllowedAnswers(3), (std::vector<int32_t>{mbYes, mbNo}));
}

TEST_F(OptionalMessagesTest, AnswerBoxFollowsTheSelectedMessage)
{
    SetOptionalMessageAnswer(kNoIgnoreEntry, kOff | mbIgnore);
    SetOptionalMessageAnswer(kOkOnlyEntry, kOff | mbOK);
    TOptionalMsgForm form;
    // isVisible is true only inside a window that is itself shown, so the visibility checks below
    // need this call.
    form.show();
    EXPECT_EQ(form.ChkLstBx->count(), kOptionalMessageCount);

    form.ChkLstBx->setCurrentRow(RowOf(kNoIgnoreEntry));
    EXPECT_FALSE(form.ChkLstBx->currentItem()->checkState() == Qt::Checked);
    ASSERT_TRUE(form.AnswerCmbBx->isVisible());
    EXPECT_TRUE(form.Lbl2->isVisible());
    ASSERT_EQ(form.AnswerCmbBx->count(), 2);
    EXPECT_EQ(form.AnswerCmbBx->itemText(0), "No");
    EXPECT_EQ(form.AnswerCmbBx->currentText(), "Ignore");

    form.ChkLstBx->setCurrentRow(RowOf(kOkOnlyEntry));
    EXPECT_FALSE(form.AnswerCmbBx->isVisible()) << "an OK-only message has nothing to choose";

    form.ChkLstBx->setCurrentRow(RowOf(kYesNoEntry));
    EXPECT_FALSE(form.AnswerCmbBx->isVisible()) << "a shown message assumes nothing";
    // Unticking assumes the first answer, Yes, and brings up the answer box for changing it.
    form.ChkLstBx->currentItem()->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form.AnswerCmbBx->isVisible());
    // Index 1 is No. Setting the index from code does not emit activated, the signal of a user's
    // choice, so the change handler is called by hand.
    form.AnswerCmbBx->setCurrentIndex(1);
    form.AnswerCmbBxChange();
    form.DlgButtons()->Button(dbOK)->click();
    EXPECT_EQ(GetOptionalMessageAnswer(kYesNoEntry), kOff | mbNo);
}

TEST_F(OptionalMessagesTest, CancelChangesNothing)
{
    SetOptionalMessageAnswer(kYesNoEntry, kOff | mbNo);
    TOptionalMsgForm form;
    for (int32_t row = 0; row < form.ChkLstBx->count(); ++row) {
        QListWidgetItem *item = form.ChkLstBx->item(row);
        // Each row is flipped, so the one message that was off is ticked and the others are
        // unticked. A change leaking past Cancel would show in either direction.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    form.DlgButtons()->Button(dbCancel)->click();
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        EXPECT_EQ(GetOptionalMessageAnswer(entry), entry == kYesNoEntry ? kOff | mbNo : 0) << entry;
}

TEST_F(OptionalMessagesTest, OnlyShortenedLinesHaveTheFullTextAsHint)
{
    TOptionalMsgForm form;
    int shortened = 0;
    for (int32_t row = 0; row < form.ChkLstBx->count(); ++row) {
        const QString full = QString::fromUtf8(
            OptionalMessagesModel::LineText(OptionalMessagesModel::DisplayOrder()[row]));
        const QString shown = form.ChkLstBx->item(row)->text();
        if (shown == full) {
            EXPECT_TRUE(form.HintOfRow(row).isEmpty()) << row;
        } else {
            ++shortened;
            // U+2026 is the single ellipsis character, not three dots.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << row;
            EXPECT_EQ(form.HintOfRow(row), full) << row;
        }
    }
    // At least one line must be shortened and at least one whole, or one branch above would have
    // gone untested.
    EXPECT_GT(shortened, 0);
    EXPECT_LT(shortened, kOptionalMessageCount);
}

} // namespace
