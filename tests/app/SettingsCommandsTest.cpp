// The settings commands in the running program: Tools > Options changes the options on OK
// only, the spelling menu's More Options opens the spelling page, View > Zoom applies at
// once and Cancel puts the zoom back, and Proportional Font Scaling scales the selection.
#include "OneLineDocumentFixture.h"

#include "app/commands/tools/OptionsDialogCommands.h"
#include "app/core/CommandNames.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "document/TPar.h"
#include "document/undo/TOperationHistory.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/TDocFmtAssocForm.h"
#include "services/dialogs/TScaleFontForm.h"
#include "services/dialogs/ZoomDialogs.h"
#include "services/options/TOptionsForm2.h"
#include "services/templates/Templates.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>

namespace {

// One bit, number 27, so an exclusive or with it flips this option and leaves the other flags
// alone.
constexpr int32_t kFullPaths = 0x8000000; // "General" "Flags"
// Position in the Zoom form's radio buttons of the one whose click sets zmPageWidth.
constexpr int32_t kPageWidthRadio = 3;

// Pressing OK in these tests writes to the options holder that the whole process shares. The two
// General values they change are therefore read before each test and put back after it, so that no
// test starts from another's settings.
class SettingsCommandsTest : public OneLineDocumentFixture
{
protected:
    void SetUp() override
    {
        OneLineDocumentFixture::SetUp();
        InstallOptionsDialogProgram(std::nullopt);
        savedFlags_ = GetOptionsHolder().General.Flags;
        savedScale_ = GetOptionsHolder().General.FntScale;
    }
    void TearDown() override
    {
        GetOptionsHolder().General.Flags = savedFlags_;
        GetOptionsHolder().General.FntScale = savedScale_;
        RemoveOptionsDialogProgram();
        OneLineDocumentFixture::TearDown();
    }

private:
    int32_t savedFlags_ = 0;
    int32_t savedScale_ = 0;
};

// Runs the dialog twice with the same click, first cancelled and then accepted, so that the
// difference in result comes from the closing button alone.
TEST_F(SettingsCommandsTest, OptionsChangeTheProgramOnlyOnOk)
{
    const int32_t before = GetOptionsHolder().General.Flags;
    ASSERT_TRUE(IsCommandEnabled(kCmdChangeSettings));
    // The handler has to be set before the command runs: the dialog is modal, so the command comes
    // back after the handler has closed the form.
    WhenModalShown<TOptionsForm2>([](TOptionsForm2 &form) {
        form.Control<QCheckBox>("FullPathsChkBx")->click();
        form.SetModalResult(mrCancel);
    });
    ExecuteCommand(kCmdChangeSettings);
    EXPECT_EQ(GetOptionsHolder().General.Flags, before);

    WhenModalShown<TOptionsForm2>([](TOptionsForm2 &form) {
        form.Control<QCheckBox>("FullPathsChkBx")->click();
        PressOk(form);
    });
    ExecuteCommand(kCmdChangeSettings);
    // The click toggles the box, so the expected value is the old one with that bit flipped,
    // whatever it was: 0 becomes 0x8000000, and 0x8000000 becomes 0. It also shows that the
    // cancelled click was not carried over, since two toggles would have given the old value.
    EXPECT_EQ(GetOptionsHolder().General.Flags, before ^ kFullPaths);
}

// Document Formats & Templates edits the program's default templates record on OK only.
TEST_F(SettingsCommandsTest, DocumentFormatsAndTemplatesChangeTheDefaultsOnlyOnOk)
{
    const int32_t before = DefDocTemplates().DefDocFmt;
    // Picks an entry that is sure to differ from the current one: index 0 goes to 1, and anything
    // else goes to 0.
    const auto chooseOtherDefault = [](TDocFmtAssocForm &form) {
        form.CmbBx->setCurrentIndex(form.CmbBx->currentIndex() == 0 ? 1 : 0);
    };
    ASSERT_TRUE(IsCommandEnabled(kCmdDocumentFormatsTemplates));
    WhenModalShown<TDocFmtAssocForm>([&](TDocFmtAssocForm &form) {
        chooseOtherDefault(form);
        form.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(ExecuteCommand(kCmdDocumentFormatsTemplates));
    EXPECT_EQ(DefDocTemplates().DefDocFmt, before);

    WhenModalShown<TDocFmtAssocForm>([&](TDocFmtAssocForm &form) {
        chooseOtherDefault(form);
        PressOk(form);
    });
    ASSERT_TRUE(ExecuteCommand(kCmdDocumentFormatsTemplates));
    EXPECT_NE(DefDocTemplates().DefDocFmt, before);
}

// The AutoCorrect menu's options switch over, and their items show the state.
TEST_F(SettingsCommandsTest, AutoCorrectMenuOptionsSwitchOver)
{
    for (TCommandId id : {kCmdShowUserAddedItemsInBold, kCmdChangeAllAddsAutoCorrectItems}) {
        const int before = GetCommandState(id);
        ASSERT_TRUE(ExecuteCommand(id)) << id << ": " << GetDisabledReasonText();
        // The state is 0 or 1, so 1 - before is the opposite one. The second run of the command
        // switches the option back, which also leaves it as the test found it.
        EXPECT_EQ(GetCommandState(id), 1 - before) << id;
        ExecuteCommand(id);
        EXPECT_EQ(GetCommandState(id), before) << id;
    }
}

TEST_F(SettingsCommandsTest, DisablingCollapsibleHeadingsExpandsCollapsedOnes)
{
    // The fixture does not save this option, so the test keeps it and puts it back itself.
    const int32_t saved = GetOptionsHolder().Edit.ColH;
    GetOptionsHolder().Edit.ColH = 0;
    // The heading is collapsed directly in its attributes. When it is found expanded later, the
    // accepted dialog has done it.
    doc->ParagraphAt(0)->Attrs().Collapsed = 1;
    WhenModalShown<TOptionsForm2>([](TOptionsForm2 &form) {
        form.Control<QComboBox>("ColHCmbBx")->setCurrentIndex(2); // "Disabled"
        PressOk(form);
    });
    ExecuteCommand(kCmdChangeSettings);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Collapsed, 0);
    GetOptionsHolder().Edit.ColH = saved;
}

TEST_F(SettingsCommandsTest, MoreOptionsCommandsOpenTheirPage)
{
    struct Case
    {
        TCommandId id;
        int32_t page;
    } cases[] = {{kCmdMoreSpellcheckOptions, opSpellcheck}, {kCmdLastColorModeCommand, opColors}};
    for (const Case &c : cases) {
        // Starts false for each command, so a dialog that does not appear fails the test just as
        // one on the wrong page does.
        bool pageShown = false;
        WhenModalShown<TOptionsForm2>([&pageShown, &c](TOptionsForm2 &form) {
            // The General page must be hidden as well: the form has to have switched to the wanted
            // page, not merely made it visible too.
            pageShown = form.Pages[c.page]->isVisible() && !form.Pages[opGeneral]->isVisible();
            form.SetModalResult(mrCancel);
        });
        EXPECT_TRUE(ExecuteCommand(c.id)) << c.id;
        EXPECT_TRUE(pageShown) << c.id;
    }
}

TEST_F(SettingsCommandsTest, ZoomDialogAppliesAtOnceAndCancelRestores)
{
    // A known starting zoom, 130 percent, gives Cancel both a mode and a number to restore.
    TZoomRecord start{130, zmPercent};
    ExecuteCommandWithParam(kCmdZoom, &start);
    ASSERT_EQ(doc->Zoom(), 130);
    int32_t kindWhileOpen = -1;
    WhenModalShown<TZoomForm>([this, &kindWhileOpen](TZoomForm &form) {
        form.Radios[kPageWidthRadio]->click();
        // Read while the dialog is still open, because Cancel has put the old mode back by the
        // time the command returns.
        kindWhileOpen = doc->ZoomMode();
        form.SetModalResult(mrCancel);
    });
    ExecuteCommand(kCmdShowZoomDialog);
    EXPECT_EQ(kindWhileOpen, zmPageWidth);
    EXPECT_EQ(doc->ZoomMode(), zmPercent);
    EXPECT_EQ(doc->Zoom(), 130);
}

// Without a toolbar that shows the zoom box, opening the box opens the Zoom dialog.
TEST_F(SettingsCommandsTest, OpenZoomListBoxFallsBackOnTheZoomDialog)
{
    bool shown = false;
    WhenModalShown<TZoomForm>([&shown](TZoomForm &form) {
        shown = true;
        form.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(IsCommandEnabled(kCmdOpenZoomListBox)) << GetDisabledReasonText();
    EXPECT_TRUE(ExecuteCommand(kCmdOpenZoomListBox));
    EXPECT_TRUE(shown);
}

// Scales the same selection by 100 and then by 150 percent. The first must leave no step in the
// undo history, and the second must change the sizes inside the selection alone.
TEST_F(SettingsCommandsTest, ProportionalScalingScalesTheSelectionsSizes)
{
    Select(0, 3);
    const int32_t size = FormatOf(0, 3)[caSize];
    // The history index grows with recorded operations, so an equal index afterwards means that
    // nothing was added to undo.
    const int32_t depth = doc->History().Index();
    WhenModalShown<TScaleFontForm>([](TScaleFontForm &form) {
        form.Edt->setText(QStringLiteral("100"));
        PressOk(form);
    });
    ExecuteCommand(kCmdProportionalFontScaling);
    EXPECT_EQ(doc->History().Index(), depth) << "100 % changes nothing";

    Select(0, 3);
    WhenModalShown<TScaleFontForm>([](TScaleFontForm &form) {
        form.Edt->setText(QStringLiteral("150"));
        PressOk(form);
    });
    ExecuteCommand(kCmdProportionalFontScaling);
    // 150 percent in whole numbers: a size of 20 becomes 20 * 3 / 2 = 30.
    EXPECT_EQ(FormatOf(0, 3)[caSize], size * 3 / 2);
    EXPECT_EQ(FormatOf(4, 7)[caSize], size) << "only the selection";
    // The percentage is stored in the shared options, which is why the fixture restores FntScale.
    EXPECT_EQ(GetOptionsHolder().General.FntScale, 150) << "remembered for the next time";
}

} // namespace
