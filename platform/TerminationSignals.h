#pragma once
// The requests to end that reach a process as signals: SIGTERM (kill, a system shutdown),
// SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal or the session went away).
// While an object lives they no longer end the process where it stands: each arrives as
// a call on the event loop of the thread that made the object, so that the program can
// end through its normal shutdown. Destroying the object gives the signals their default
// action back.
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals() override;

    // Whether a signal arrived while the object lives, handled or not yet. Work that keeps
    // the event loop waiting, such as a print run, asks between its steps and stops.
    static bool Arrived();

private:
    void Drain();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int pipe_[2] = {-1, -1};
};

} // namespace platform
