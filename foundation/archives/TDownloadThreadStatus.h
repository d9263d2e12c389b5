#pragma once
// The one record through which a worker thread reports its download and asks the user
// a question. The state is the channel: a worker writes its question, then posts state
// 5 and sleeps until the user-interface thread has stored the answer and set state 6.
// Nobody spins and no thread is ever suspended from outside.
#include "platform/StringTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

enum TDownloadThreadState : uint8_t
{
    dtsIdle = 0,
    dtsDownloading = 1,
    dtsPaused = 2,
    dtsFinished = 3, // also: stop requested
    dtsFailed = 4,
    dtsQuestionPosted = 5,
    dtsQuestionAnswered = 6,
};

class TDownloadThreadStatus
{
public:
    using AskUser = std::function<int32_t(const AnsiString &text, uint8_t kind, uint16_t buttons)>;

    uint8_t State() const { return state_.load(std::memory_order_acquire); }
    // Wakes a worker waiting for a change of state.
    void SetState(uint8_t state);

    // Worker side, after every block: sleeps while the state is 2 (paused) and returns the
    // state that ended the pause.
    uint8_t WaitWhilePaused();

    // Worker side: posts the question and waits for the answer. A stop requested
    // meanwhile (state 3) ends the wait with Cancel, so a closing window never leaves a
    // worker waiting for an answer that will not come. Workers asking at the same time
    // take turns.
    int32_t Ask(const AnsiString &text, uint8_t kind, uint16_t buttons);

    // User-interface side, from the supervising window's timer: when a question is
    // posted, marks it taken (state 2), asks the user and hands the answer over (state 6).
    // Returns whether there was a question.
    bool AnswerPendingQuestion(const AskUser &ask);

private:
    std::atomic<uint8_t> state_{dtsIdle};
    std::mutex askTurn_;
    std::mutex mutex_;
    std::condition_variable changed_;
    AnsiString text_;
    uint8_t kind_ = 0;
    uint16_t buttons_ = 0;
    int32_t answer_ = 0;
};

// The program-wide record shared by the download workers.
TDownloadThreadStatus &DownloadThreadStatus();
