#include "TestApplication.h"
#include "embedded/CommandIds.h"
#include "forms/EditValidation.h"
#include "forms/RunDialogModal.h"
#include "forms/TCommandForm.h"
#include "forms/TDlgButtons.h"
#include "forms/TFloatingNonModalForm.h"
#include "forms/TPopupStayOnTopForm.h"
#include "forms/TStdDlgForm.h"
#include "foundation/UIFontScale.h"
#include "platform/WindowMessage.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BaseFormsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override { SetUIFontHeight(kDesignUiFontHeight); }
};

// A dialog whose Cancel handling counts its runs and may refuse to close.
class CountingDialog : public TStdDlgForm
{
public:
    using TStdDlgForm::TStdDlgForm;
    void ButtonClick(QObject *sender, int32_t index) override
    {
        TStdDlgForm::ButtonClick(sender, index);
        if (index == dbCancel) {
            ++cancelRuns;
            if (refuseCancel)
                SetModalResult(mrNone);
        }
    }
    int cancelRuns = 0;
    bool refuseCancel = false;
};

void Settle()
{
    QCoreApplication::processEvents();
}

struct RowCase
{
    int32_t fontHeight;
    TDlgButtonSet set;
    std::vector<QRect> buttons; // OK, Apply, Cancel where present
};

TEST_F(BaseFormsTest, ButtonRowIsRightAlignedOnTheBottomAndScaledByTheFont)
{
    const TDlgButtonSet all = DlgButtonBit(dbOK) | DlgButtonBit(dbApply) | DlgButtonBit(dbCancel);
    const RowCase cases[] = {
        {13, kDefaultDlgButtonSet, {QRect(238, 270, 74, 22), QRect(318, 270, 74, 22)}},
        {16, kDefaultDlgButtonSet, {QRect(201, 263, 91, 27), QRect(299, 263, 91, 27)}},
        {16, all, {QRect(103, 263, 91, 27), QRect(201, 263, 91, 27), QRect(299, 263, 91, 27)}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.fontHeight);
        SetUIFontHeight(c.fontHeight);
        TStdDlgForm form;
        form.DlgButtons()->SetButtonSet(c.set);
        form.DlgButtons()->Rebuild();
        form.resize(400, 300);
        form.show();
        std::vector<QRect> placed;
        for (int32_t index = 0; index < DlgButtonCount; ++index)
            if (TDlgButton *button = form.DlgButtons()->Button(index))
                placed.push_back(button->geometry());
        EXPECT_EQ(placed, c.buttons);
    }
}

TEST_F(BaseFormsTest, EscRunsTheCancelHandlerOnceAndItMayKeepTheDialogOpen)
{
    CountingDialog dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(dialog.cancelRuns, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);

    CountingDialog refusing;
    refusing.refuseCancel = true;
    refusing.show();
    QTest::keyClick(&refusing, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(refusing.cancelRuns, 1);
    EXPECT_TRUE(refusing.isVisible());
    // A later close asks the handler again.
    refusing.close();
    Settle();
    EXPECT_EQ(refusing.cancelRuns, 2);
    EXPECT_TRUE(refusing.isVisible());
}

TEST_F(BaseFormsTest, ClickingCancelRunsItsHandlerOnlyOnce)
{
    CountingDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.DlgButtons()->Button(dbCancel), Qt::LeftButton);
    Settle();
    EXPECT_EQ(dialog.cancelRuns, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.DlgButtons()->LastClicked(), dbCancel);
}

// A dialog whose OK check asks the user (a nested event loop, as a message box runs)
// before refusing to close.
class AskingDialog : public TStdDlgForm
{
public:
    using TStdDlgForm::TStdDlgForm;
    void ButtonClick(QObject *sender, int32_t index) override
    {
        TStdDlgForm::ButtonClick(sender, index);
        if (ModalResult() != mrOk)
            return;
        QEventLoop message;
        QTimer::singleShot(0, &message, &QEventLoop::quit);
        message.exec();
        SetModalResult(mrNone);
    }
};

TEST_F(BaseFormsTest, AnOkRefusedAfterAMessageKeepsTheDialogOpen)
{
    AskingDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.DlgButtons()->Button(dbOK), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dialog.isVisible()) << "clicked";
    QLineEdit list;
    dialog.ClickButton(&list, 0);
    Settle();
    EXPECT_TRUE(dialog.isVisible()) << "double-clicked in a list";
}

TEST_F(BaseFormsTest, TheFirstControlHasTheFocusNotTheButtonRow)
{
    TStdDlgForm dialog;
    auto *edit = new QLineEdit(&dialog);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.focusWidget(), edit);
}

TEST_F(BaseFormsTest, OtherSendersCloseWithOkAndRunDialogModalReportsIt)
{
    QLineEdit list;
    OnNextModalWindow(
        [&list](QWidget *window) { dynamic_cast<TStdDlgForm *>(window)->ButtonClick(&list, 0); });
    EXPECT_TRUE(RunDialogModal<TStdDlgForm>());

    OnNextModalWindow([](QWidget *window) {
        auto *form = dynamic_cast<TStdDlgForm *>(window);
        QTest::mouseClick(form->DlgButtons()->Button(dbCancel), Qt::LeftButton);
    });
    EXPECT_FALSE(RunDialogModal<TStdDlgForm>());
}

class CheckedEdit : public QLineEdit, public EditValidation
{
public:
    using QLineEdit::QLineEdit;
    bool ValidateOrBlank() override { return text() != "bad"; }
};

TEST_F(BaseFormsTest, ValidateEditsFailsOnTheFirstBadEdit)
{
    TFormEx form;
    auto *first = new CheckedEdit(&form);
    new CheckedEdit(new QWidget(&form));
    EXPECT_TRUE(form.ValidateEdits());
    first->setText("bad");
    EXPECT_FALSE(form.ValidateEdits());
}

class RecordingHelp : public HelpTopics
{
public:
    void OpenHelpTopic(uint32_t id) override { opened.push_back(id); }
    std::vector<uint32_t> opened;
};

class RecordingCommands : public FormCommandRunner
{
public:
    void RunCommand(int32_t id) override { run.push_back(id); }
    std::vector<int32_t> run;
};

class RecordingPlacer : public FloatingFormPlacer
{
public:
    void PlaceAtBottom(QWidget &, int32_t n) override { placements.push_back(n); }
    std::vector<int32_t> placements;
};

TEST_F(BaseFormsTest, HelpKeyOpensTheFormsTopic)
{
    RecordingHelp help;
    ScopedService<HelpTopics> installed(HelpTopicsSlot(), help);
    TFormEx form;
    QTest::keyClick(&form, Qt::Key_F1);
    form.SetHelpContext(55);
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(help.opened, std::vector<uint32_t>{55});
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(BaseFormsTest, PopupFreesItselfWhenItLosesActivation)
{
    QPointer<TPopupStayOnTopForm> popup = new TPopupStayOnTopForm;
    popup->show();
    popup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());

    QPointer<TPopupStayOnTopForm> cancelled = new TPopupStayOnTopForm;
    platform::SendWindowMessage(cancelled, platform::WM_CANCELMODE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cancelled.isNull());
}

TEST_F(BaseFormsTest, ClipboardMessagesRunTheirCommands)
{
    RecordingCommands commands;
    ScopedService<FormCommandRunner> installed(FormCommandRunnerSlot(), commands);
    TCommandForm form;
    const std::pair<uint32_t, intptr_t> messages[] = {
        {platform::WM_CUT, 1},   {platform::WM_COPY, 1},       {platform::WM_PASTE, 1},
        {platform::WM_CLEAR, 1}, {platform::WM_CANCELMODE, 0},
    };
    for (auto [message, result] : messages)
        EXPECT_EQ(platform::SendWindowMessage(&form, message), result) << message;
    EXPECT_EQ(commands.run, (std::vector<int32_t>{kCmdCut, kCmdCopy, kCmdPaste, kCmdDelete}));
}

TEST_F(BaseFormsTest, FloatingFormIsPlacedOnlyOnItsFirstShowing)
{
    RecordingPlacer placer;
    ScopedService<FloatingFormPlacer> installed(FloatingFormPlacerSlot(), placer);
    TFloatingNonModalForm form;
    form.SetPlacementNumber(2);
    form.ShowFloating(false);
    EXPECT_FALSE(form.isVisible());
    form.ShowFloating(true);
    EXPECT_TRUE(form.isVisible());
    form.hide();
    form.ShowFloating(true);
    EXPECT_EQ(placer.placements, std::vector<int32_t>{2});
}

} // namespace
