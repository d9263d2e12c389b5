/*
 * Tests the exchange in which a worker thread blocks in Ask until another thread answers through
 * AnswerPendingQuestion or ends the wait by setting the state to dtsFinished. The test thread
 * plays the answering side, and the worker runs in a std::async task whose future delivers the
 * result of Ask.
 */
#include "foundation/archives/TDownloadThreadStatus.h"

#include "foundation/ModalResult.h"

#include <gtest/gtest.h>

#include <future>

namespace {

void WaitForState(const TDownloadThreadStatus &status, uint8_t state)
{
    // There is no timeout: a state that is never reached hangs the test.
    while (status.State() != state)
        std::this_thread::yield();
}

TEST(TDownloadThreadStatus, AnswerReachesTheWaitingWorker)
{
    TDownloadThreadStatus status;
    EXPECT_FALSE(status.AnswerPendingQuestion([](auto &&...) { return mrOk; }));

    auto worker =
        std::async(std::launch::async, [&status] { return status.Ask("Retry?", 1, 0x30); });
    WaitForState(status, dtsQuestionPosted);
    uint8_t stateWhileAsking = 0;
    bool asked =
        status.AnswerPendingQuestion([&](const AnsiString &text, uint8_t kind, uint16_t buttons) {
            // Recorded inside the callback, since the state has moved on to dtsQuestionAnswered by
            // the end.
            stateWhileAsking = status.State();
            EXPECT_EQ(text, "Retry?");
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(buttons, 0x30);
            return int32_t{mrRetry};
        });
    EXPECT_TRUE(asked);
    EXPECT_EQ(stateWhileAsking, dtsPaused);
    EXPECT_EQ(worker.get(), mrRetry);
    EXPECT_EQ(status.State(), dtsQuestionAnswered);
}

TEST(TDownloadThreadStatus, StopRequestEndsTheWaitWithCancel)
{
    TDownloadThreadStatus status;
    auto worker =
        std::async(std::launch::async, [&status] { return status.Ask("Retry?", 1, 0x30); });
    WaitForState(status, dtsQuestionPosted);
    status.SetState(dtsFinished);
    EXPECT_EQ(worker.get(), mrCancel);
}

} // namespace
