/*
 * Drives the message box functions with no real window: the fixture installs itself as the
 * presenter, records the boxes and sound events it receives, and takes its answers from a script.
 * A test fills the script, calls a function such as ShowMessageBox, then checks the answer and the
 * records. Quiet mode, remembered answers and the download status outlive a test, so they are
 * reset after use.
 */
#include "foundation/MessageBox.h"

#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/settings/OptionalMessageAnswers.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <thread>

namespace {

// What the window was asked to show.
struct ShownBox
{
    AnsiString caption;
    AnsiString text;
    std::vector<int32_t> buttons;
    bool checkBox;
};

// Stands in for the window: records every box and answers from a script; a scripted
// step may also press a button on the model.
class MessageBoxTest : public ::testing::Test, public MessageBoxPresenter
{
protected:
    using Step = std::function<std::optional<int32_t>(TMessageBoxModel &)>;

    std::optional<int32_t> Show(TMessageBoxModel &model) override
    {
        shown.push_back(
            {model.Caption(), model.DisplayText(), model.Buttons(), model.HasCheckBox()});
        // An empty script answers mrOk, so a test that checks just what was shown needs no steps.
        if (script.empty())
            return mrOk;
        // Copied before pop_front, which destroys the stored step.
        Step step = script.front();
        script.pop_front();
        return step(model);
    }
    void FireEvent(int32_t id) override { events.push_back(id); }
    void AfterBox() override { ++afterBoxCalls; }

    void SetUp() override { installed.emplace(MessageBoxSlot(), *this); }

    void TearDown() override
    {
        installed.reset();
        SetMessageBoxQuiet(false);
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }

    static Step Answer(int32_t result)
    {
        return [result](TMessageBoxModel &) { return result; };
    }
    static Step TickAndClick(int32_t button)
    {
        return [button](TMessageBoxModel &model) { return model.Click(button, true); };
    }

    std::vector<ShownBox> shown;
    std::vector<int32_t> events;
    std::deque<Step> script;
    int afterBoxCalls = 0;
    // Optional, so that a test can end the installation early and TearDown can end it while the
    // fixture is still whole.
    std::optional<ScopedService<MessageBoxPresenter>> installed;
};

TEST_F(MessageBoxTest, ShowsTheBoxWithTheKindsSoundAndReturnsItsAnswer)
{
    script = {Answer(mrNo)};
    EXPECT_EQ(ShowMessageBox("Go on?", mtConfirmation, mbSetYesNo), mrNo);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Confirm");
    EXPECT_EQ(shown[0].buttons, (std::vector<int32_t>{mbYes, mbNo}));
    EXPECT_EQ(events, std::vector<int32_t>{1003});
    EXPECT_EQ(afterBoxCalls, 1);

    ShowErrorMessage("Broken");
    ShowWarningMessage("Careful");
    EXPECT_EQ(events, (std::vector<int32_t>{1003, 1001, 1000}));
}

TEST_F(MessageBoxTest, QuietModeAnswersCancelWithoutShowingOrPlaying)
{
    // SetMessageBoxQuiet returns the previous setting: false here, true at the end of the test.
    EXPECT_FALSE(SetMessageBoxQuiet(true));
    EXPECT_EQ(ShowMessageBox("Hidden", mtWarning, mbSetYesNo), mrCancel);
    EXPECT_FALSE(AskYesNo("Hidden?"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(SetMessageBoxQuiet(false));
}

TEST_F(MessageBoxTest, RememberedAnswerSkipsTheBoxAndItsSound)
{
    // The first step answers the question with the box ticked; the second closes the notice that
    // follows.
    script = {TickAndClick(mbYes), Answer(mrOk)};
    EXPECT_EQ(ShowMessageBoxOnce("Make a copy?", mtConfirmation, 0), mrYes);
    EXPECT_EQ(GetOptionalMessageAnswer(0), 0x80);
    // The notice that the message was silenced follows, without a check box.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].checkBox);
    EXPECT_EQ(shown[1].buttons, std::vector<int32_t>{mbOK});
    EXPECT_FALSE(shown[1].checkBox);

    // With the script empty, a box shown now would answer mrOk; mrYes can come from the remembered
    // answer alone.
    shown.clear();
    events.clear();
    EXPECT_EQ(ShowMessageBoxOnce("Make a copy?", mtConfirmation, 0), mrYes);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(MessageBoxTest, OneShotSettingsServeOnlyTheNextBox)
{
    // All three settings are used up by the first box: its caption changes, mbYes moves from first
    // to last, and the check box goes. The second call uses the same entry, 3, and gets the
    // defaults back.
    SetNextMessageBoxCaption("Spelling");
    SetNextMessageBoxLastButton(mbYes);
    SetNextMessageBoxWithoutEntry();
    ShowMessageBoxOnce("First", mtConfirmation, 3);
    ShowMessageBoxOnce("Second", mtConfirmation, 3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Spelling");
    EXPECT_EQ(shown[0].buttons, (std::vector<int32_t>{mbNo, mbCancel, mbYes}));
    EXPECT_FALSE(shown[0].checkBox);
    EXPECT_EQ(shown[1].caption, "Confirm");
    EXPECT_EQ(shown[1].buttons, (std::vector<int32_t>{mbYes, mbNo, mbCancel}));
    EXPECT_TRUE(shown[1].checkBox);
}

TEST_F(MessageBoxTest, WithoutAWindowTheAnswerIsCancel)
{
    // The presenter may itself report that it could not show the box, by returning nullopt. After
    // the reset this fixture is no longer reached, so the record stays at one box.
    script = {[](TMessageBoxModel &) { return std::nullopt; }};
    EXPECT_EQ(ShowMessageBox("No window", mtError, mbSetOK), mrCancel);
    installed.reset(); // the null presenter: no window at all
    EXPECT_EQ(ShowMessageBox("No window", mtError, mbSetOK), mrCancel);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MessageBoxTest, FormattedTextsFillTheirPlaceholders)
{
    // "%%" gives one percent sign, "%s" with no argument left gives nothing, "%0:s" picks the
    // first argument again, "%1:s" finds none, and a lone "%" at the end stays.
    ShowMessageBoxFmtW("File \"%s\" is 100%% gone.", u"N\u00e4me", mtError, mbSetOK);
    ShowInfoMessageFmtInt("%d pages, %s", 12);
    ShowInfoMessageFmt("Open \"%s\"? Revert \"%0:s\"%1:s %", "a.rtf");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "File \"N\u00e4me\" is 100% gone.");
    EXPECT_EQ(shown[1].text, "12 pages, ");
    EXPECT_EQ(shown[2].text, "Open \"a.rtf\"? Revert \"a.rtf\" %");
}

TEST_F(MessageBoxTest, FileErrorsOfferRetryOnlyForCreatingAndWriting)
{
    script = {Answer(mrRetry), Answer(mrOk)};
    EXPECT_EQ(ShowFileErrorMessage(u"/tmp/a.rtf", feWriteFile), mrRetry);
    EXPECT_EQ(ShowFileErrorMessage(u"/tmp/b", feCreateFolder), mrOk);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Error");
    // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(shown[0].text.rfind("Error writing file \"/tmp/a.rtf\".\n\nPlease make sure", 0), 0u)
        << shown[0].text;
    EXPECT_EQ(shown[0].buttons, (std::vector<int32_t>{mbCancel, mbRetry}));
    EXPECT_EQ(shown[1].buttons, std::vector<int32_t>{mbOK});
}

TEST_F(MessageBoxTest, WorkerAsksThroughTheUserInterfaceThread)
{
    script = {Answer(mrRetry)};
    int32_t answer = 0;
    std::thread worker([&answer] {
        answer = ShowMessageBoxFromThread("Cannot connect.", mtError, mbSetAbortRetry);
    });
    TDownloadThreadStatus &status = DownloadThreadStatus();
    // The worker waits inside ShowMessageBoxFromThread until this loop has answered, so joining it
    // earlier would hang. The loop spins because the question may not have been posted yet.
    // Reading answer after the join needs no lock.
    while (
        !status.AnswerPendingQuestion([](const AnsiString &text, uint8_t kind, uint16_t buttons) {
            return ShowMessageBox(text, kind, buttons);
        }))
        std::this_thread::yield();
    worker.join();
    EXPECT_EQ(answer, mrRetry);
    EXPECT_EQ(status.State(), dtsQuestionAnswered);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, (std::vector<int32_t>{mbAbort, mbRetry}));
    status.SetState(dtsIdle);
}

} // namespace
