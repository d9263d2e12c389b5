// The Columns dialog on a real document: Cancel leaves it as it was, OK switches to print
// layout and gives the section its columns.
#include "HitTestFixture.h"

#include "document/TSection.h"
#include "docwindow/dialogs/TColumnEditForm.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"

#include <QComboBox>
#include <QTimer>

namespace {

using ColumnsDialogTest = MouseTest;

// Runs answer on the dialog once it is shown modally.
void WhenShown(std::function<void(TColumnEditForm &)> answer)
{
    // The timer only queues the answer, which runs once the dialog's own event loop turns.
    // WhenShown must therefore come before the call that opens the dialog, and the lambda holds
    // its own copy of answer because this function has returned by then.
    QTimer::singleShot(0, [answer] {
        auto *form = dynamic_cast<TColumnEditForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        answer(*form);
    });
}

TEST_F(ColumnsDialogTest, CancelChangesNothing)
{
    MakeTextDocument({u"Alpha beta"});
    doc->SetViewMode(vmDraft);
    WhenShown([](TColumnEditForm &form) {
        // The edit is made before cancelling, so the checks below show that the model's changes
        // stay out of the document.
        form.Model().CountTyped(3);
        form.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ShowColumnsDialog(*doc));
    EXPECT_EQ(doc->ViewMode(), vmDraft);
    EXPECT_EQ(doc->Sections().front()->Format.ColumnCount, 1);
}

TEST_F(ColumnsDialogTest, OkSwitchesToPrintLayoutAndAppliesTheColumns)
{
    MakeTextDocument({u"Alpha beta"});
    doc->SetViewMode(vmDraft);
    WhenShown([](TColumnEditForm &form) {
        EXPECT_EQ(form.ColCountEdt->Value(), 1);
        form.ColCountEdt->setText("2");
        // The change handler is called by hand after the text is set, and the model must know the
        // new count before OK is pressed.
        form.ColCountEdt->OnValChange();
        EXPECT_TRUE(form.Model().Controls().PresetFramed[cpTwo]);
        form.OKClick();
    });
    EXPECT_TRUE(ShowColumnsDialog(*doc));
    EXPECT_EQ(doc->ViewMode(), vmPrintLayout);
    const TSectionFormat &format = doc->Sections().front()->Format;
    EXPECT_EQ(format.ColumnCount, 2);
    EXPECT_EQ(format.EqualWidths, 1);
    EXPECT_EQ(format.ColumnGap, 720);
}

TEST_F(ColumnsDialogTest, TheSectionsPanelOffersThisSectionAlone)
{
    MakeTextDocument({u"Alpha beta"});
    // The form is built directly and never shown, so no queued answer is needed here.
    TColumnEditForm form(*doc, true);
    EXPECT_EQ(form.ApplyToCmbBx->count(), 1);
    EXPECT_FALSE(form.ApplyToCmbBx->isEnabled());
    EXPECT_EQ(form.ApplyMode(), atThisSection);
}

} // namespace
