/*
 * Passes download states and one question at a time between worker threads and the user-interface
 * thread. Ask posts a question and sleeps; AnswerPendingQuestion takes it, asks outside the lock
 * and wakes the worker with the answer. States are stored under mutex_, so a sleeper cannot miss a
 * change between testing its condition and falling asleep.
 */
#include "foundation/archives/TDownloadThreadStatus.h"

#include "foundation/ModalResult.h"

void TDownloadThreadStatus::SetState(uint8_t state)
{
    {
        std::lock_guard lock(mutex_);
        state_.store(state, std::memory_order_release);
    }
    changed_.notify_all();
}

uint8_t TDownloadThreadStatus::WaitWhilePaused()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return State() != dtsPaused; });
    return State();
}

int32_t TDownloadThreadStatus::Ask(const AnsiString &text, uint8_t kind, uint16_t buttons)
{
    std::lock_guard turn(askTurn_);
    std::unique_lock lock(mutex_);
    text_ = text;
    kind_ = kind;
    buttons_ = buttons;
    state_.store(dtsQuestionPosted, std::memory_order_release);
    changed_.wait(lock, [this] {
        uint8_t state = State();
        return state == dtsQuestionAnswered || state == dtsFinished;
    });
    // After an answer the state stays 6; nothing here moves it on.
    return State() == dtsQuestionAnswered ? answer_ : mrCancel;
}

bool TDownloadThreadStatus::AnswerPendingQuestion(const AskUser &ask)
{
    AnsiString text;
    uint8_t kind = 0;
    uint16_t buttons = 0;
    {
        std::lock_guard lock(mutex_);
        if (State() != dtsQuestionPosted)
            return false;
        // Leaving the posted state before unlocking keeps a timer call that arrives while ask runs
        // from asking the same question twice.
        state_.store(dtsPaused, std::memory_order_release);
        text = text_;
        kind = kind_;
        buttons = buttons_;
    }
    int32_t answer = ask(text, kind, buttons);
    {
        std::lock_guard lock(mutex_);
        // A stop requested while the box was up stands; the worker then answers Cancel.
        if (State() == dtsPaused) {
            answer_ = answer;
            state_.store(dtsQuestionAnswered, std::memory_order_release);
        }
    }
    changed_.notify_all();
    return true;
}

TDownloadThreadStatus &DownloadThreadStatus()
{
    static TDownloadThreadStatus status;
    return status;
}
