/*
 * Carries signals into the event loop through a pipe: OnSignal writes the signal number, the
 * notifier wakes the loop, and Drain passes each number to the callback. The pipe end and the flag
 * are shared by the whole process, so only one object may live at a time.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, which may only make async-signal-safe calls.
std::atomic<int> writeEnd{-1};
std::atomic<bool> arrived{false};

void OnSignal(int signal)
{
    // write can change errno, which the interrupted code may be about to read.
    const int saved = errno;
    // Set before the write, so that Arrived answers even when the pipe is full.
    arrived = true;
    const char byte = static_cast<char>(signal);
    const int fd = writeEnd.load();
    if (fd >= 0)
        (void)::write(fd, &byte, 1);
    errno = saved;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal))
{
    arrived = false;
    // Without the pipe the signals keep their default action.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The handler is installed last, when the pipe and the notifier are ready for it.
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    SetAction(OnSignal);
}

TerminationSignals::~TerminationSignals()
{
    // The handlers go first, so that later signals no longer use the pipe; the notifier goes
    // before its descriptor is closed.
    if (notifier_)
        SetAction(SIG_DFL);
    writeEnd = -1;
    arrived = false;
    notifier_.reset();
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

bool TerminationSignals::Arrived()
{
    return arrived;
}

void TerminationSignals::Drain()
{
    char received[16];
    ssize_t count = 0;
    // The pipe does not block, so read fails once it is empty and ends the loop.
    while ((count = ::read(pipe_[0], received, sizeof received)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            if (onSignal_)
                onSignal_(received[i]);
}

} // namespace platform
