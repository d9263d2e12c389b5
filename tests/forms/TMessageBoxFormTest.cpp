/*
 * Opens real message boxes and answers them from the event loop, checking which result comes back,
 * what is remembered and which events are fired. A message box blocks its caller, so each test
 * first arms OnNextModalWindow and then makes the call; the action works the window while the call
 * waits, and must end it. The fixture's presenter shows the program's own form and records the
 * events it fires. Remembered answers, quiet mode and button width outlive a single call, so they
 * are put back after use.
 */
#include "forms/TMessageBoxForm.h"

#include "TestApplication.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/OptionalMessageAnswers.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TMessageBoxForm *Form(QWidget *window)
{
    // EXPECT notes a window of another type but lets the test go on; ASSERT is not possible in a
    // function that returns a value.
    auto *form = dynamic_cast<TMessageBoxForm *>(window);
    EXPECT_NE(form, nullptr);
    return form;
}

// Keys go where the user's would: to the focused control, which passes on what it
// does not handle.
void PressKey(QWidget *window, Qt::Key key)
{
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, key);
}

// The program's window, with the events it fires recorded.
class RecordingFormPresenter : public MessageBoxFormPresenter
{
public:
    explicit RecordingFormPresenter(std::vector<int32_t> &events) : events_(events) {}
    void FireEvent(int32_t id) override { events_.push_back(id); }

private:
    std::vector<int32_t> &events_;
};

class TMessageBoxFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        // Installed only after the application exists, as the presenter creates widgets.
        installed.emplace(MessageBoxSlot(), presenter);
    }

    void TearDown() override
    {
        installed.reset();
        // An answer of 0 means that none is remembered. Without this a box ticked in one test
        // would answer silently in the next.
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }

    // Runs a call that must answer without showing any window.
    template <typename Call> int32_t WithoutWindow(Call call)
    {
        bool shown = false;
        // The guard is there for failure: a window that does appear is noted and closed, so the
        // call returns instead of hanging. On return the timer is deleted, which withdraws the
        // action before it can catch a later test's window.
        std::unique_ptr<QTimer> guard(OnNextModalWindow([&shown](QWidget *window) {
            shown = true;
            window->close();
        }));
        int32_t result = call();
        EXPECT_FALSE(shown);
        return result;
    }

    std::vector<int32_t> events;
    RecordingFormPresenter presenter{events};
    std::optional<ScopedService<MessageBoxPresenter>> installed;
};

TEST_F(TMessageBoxFormTest, ClosingTheWindowAnswersWithAButtonOfTheSet)
{
    // Closing gives Cancel where the set has it, otherwise No, OK or Abort, so the caller gets an
    // answer it offered.
    const std::pair<TMsgDlgButtons, int32_t> cases[] = {
        {mbSetYesNo, mrNo},
        {mbSetOK, mrOk},
        {mbSetYesNoCancel, mrCancel},
        {mbSetAbortRetry, mrAbort},
    };
    for (auto [buttons, expected] : cases) {
        OnNextModalWindow([](QWidget *window) { window->close(); });
        EXPECT_EQ(ShowMessageBox("Close me", mtWarning, buttons), expected) << buttons;
    }
}

struct KeyCase
{
    TMsgDlgButtons buttons;
    Qt::Key key;
    int32_t expected;
};

TEST_F(TMessageBoxFormTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    // Enter takes Yes or Retry here, not simply the first button of the set. Esc falls back to No
    // or OK where there is no Cancel.
    const KeyCase cases[] = {
        {mbSetYesNoCancel, Qt::Key_Return, mrYes},   {mbSetYesNoCancel, Qt::Key_Escape, mrCancel},
        {mbSetCancelRetry, Qt::Key_Return, mrRetry}, {mbSetAbortRetry, Qt::Key_Return, mrRetry},
        {mbSetYesNo, Qt::Key_Escape, mrNo},          {mbSetOK, Qt::Key_Escape, mrOk},
    };
    for (const KeyCase &c : cases) {
        OnNextModalWindow([key = c.key](QWidget *window) { PressKey(window, key); });
        EXPECT_EQ(ShowMessageBox("Keys", mtConfirmation, c.buttons), c.expected)
            << c.buttons << " " << c.key;
    }
}

TEST_F(TMessageBoxFormTest, EscDoesNothingWithoutACancelButton)
{
    bool stillShown = false;
    OnNextModalWindow([&stillShown](QWidget *window) {
        PressKey(window, Qt::Key_Escape);
        stillShown = window->isVisible();
        // Esc leaves this window open, so the action must click a button, or ShowMessageBox would
        // never return. Closing the same set gives Abort, so the visibility is noted before the
        // click.
        QTest::mouseClick(Form(window)->Button(mbAbort), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageBox("Connection lost", mtError, mbSetAbortRetry), mrAbort);
    EXPECT_TRUE(stillShown);
}

TEST_F(TMessageBoxFormTest, TickedAnswerIsRememberedAndAnswersNextTimeSilently)
{
    int32_t grownBy = -1;
    bool noticeHasCheckBox = true;
    OnNextModalWindow([&](QWidget *window) {
        TMessageBoxForm *form = Form(window);
        int32_t before = form->height();
        QTest::mouseClick(form->CheckBox(), Qt::LeftButton);
        EXPECT_TRUE(form->Hint()->isVisible());
        // The hint appears as soon as the box is ticked, and the window has to grow to make room
        // for it.
        grownBy = form->height() - before;
        // Answering with the box ticked brings up a second window, a notice. Its action must be
        // armed before the click on Yes that leads to it. It uses only a variable of the test
        // body, so it may run after this outer action has returned.
        OnNextModalWindow([&](QWidget *notice) {
            noticeHasCheckBox = Form(notice)->CheckBox() != nullptr;
            QTest::mouseClick(Form(notice)->Button(mbOK), Qt::LeftButton);
        });
        QTest::mouseClick(form->Button(mbYes), Qt::LeftButton);
    });
    EXPECT_EQ(ShowMessageBoxOnce("Make a copy?", mtConfirmation, 0), mrYes);
    // A value other than 0 marks entry 0 as answered; the second call below depends on it.
    EXPECT_EQ(GetOptionalMessageAnswer(0), 0x80);
    EXPECT_GT(grownBy, 0);
    EXPECT_FALSE(noticeHasCheckBox);
    EXPECT_EQ(events, (std::vector<int32_t>{1003, 1002}));

    // Cleared so that the silent second call can be shown to fire no event of its own.
    events.clear();
    EXPECT_EQ(WithoutWindow([] { return ShowMessageBoxOnce("Make a copy?", mtConfirmation, 0); }),
              mrYes);
    EXPECT_TRUE(events.empty());
}

TEST_F(TMessageBoxFormTest, UntickingHidesTheHintAgainAndOkSetsHaveNone)
{
    int32_t heightAfter = 0;
    int32_t heightBefore = 0;
    OnNextModalWindow([&](QWidget *window) {
        TMessageBoxForm *form = Form(window);
        heightBefore = form->height();
        QTest::mouseClick(form->CheckBox(), Qt::LeftButton);
        // The second click unticks the box again, and the height must return exactly to where it
        // was.
        QTest::mouseClick(form->CheckBox(), Qt::LeftButton);
        heightAfter = form->height();
        EXPECT_FALSE(form->Hint()->isVisible());
        window->close();
    });
    // Closing answers No, and with the box unticked nothing is stored for the entry.
    EXPECT_EQ(ShowMessageBoxOnce("Remove?", mtConfirmation, 15), mrNo);
    EXPECT_EQ(heightAfter, heightBefore);
    EXPECT_EQ(GetOptionalMessageAnswer(15), 0);

    bool hasHint = true;
    OnNextModalWindow([&](QWidget *window) {
        // An information message has only OK, so there is a check box but no hint at all, not
        // merely a hidden one.
        hasHint = Form(window)->Hint() != nullptr;
        QTest::mouseClick(Form(window)->CheckBox(), Qt::LeftButton);
        window->close();
    });
    EXPECT_EQ(ShowMessageBoxOnce("Not supported.", mtInformation, 21), mrOk);
    EXPECT_FALSE(hasHint);
    // Closing the window is no answer to remember.
    EXPECT_EQ(GetOptionalMessageAnswer(21), 0);
}

TEST_F(TMessageBoxFormTest, QuietModeAnswersCancelWithoutWindowOrSound)
{
    // Quiet mode stays on until it is switched off, so it is reset right after the call.
    SetMessageBoxQuiet(true);
    // Cancel comes back although the set has only Yes and No, so a caller must be ready for an
    // answer it didn't offer.
    EXPECT_EQ(WithoutWindow([] { return ShowMessageBox("Quiet", mtWarning, mbSetYesNo); }),
              mrCancel);
    SetMessageBoxQuiet(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(TMessageBoxFormTest, ButtonsAre83PixelsWideOr166AndTextWraps)
{
    const std::pair<bool, int32_t> cases[] = {{false, 83}, {true, 166}};
    for (auto [wide, width] : cases) {
        // Returns the former setting, which is put back at the end of each pass.
        bool wasWide = SetMessageBoxWideButtons(wide);
        AnsiString text;
        // 500 characters, too long for one line, so the window must grow in height rather than
        // width.
        for (int i = 0; i < 100; ++i)
            text += "word ";
        // The init-capture copies the structured binding into an ordinary variable of the lambda.
        OnNextModalWindow([width = width](QWidget *window) {
            TMessageBoxForm *form = Form(window);
            EXPECT_EQ(form->Button(mbOK)->width(), width);
            // At most half the 800-pixel test screen for the text, plus icon and margins.
            EXPECT_LE(form->width(), 400 + 64 + 3 * 12);
            EXPECT_GT(form->height(), 100);
            window->close();
        });
        ShowInfoMessage(text);
        SetMessageBoxWideButtons(wasWide);
    }
}

} // namespace
