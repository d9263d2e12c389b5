#include "app/instance/HandOff.h"

#include "app/instance/InstanceChannel.h"
#include "platform/Clock.h"
#include "platform/Unicode.h"

#include <QLocalSocket>
#include <QLockFile>

namespace {

constexpr char kHandOffLockName[] = "/handoff.lock";
constexpr int kConnectTimeoutMs = 1000;

// The kind of a hand-off, nullopt when this start must run as an instance of its own.
std::optional<TInstanceCode> HandOffCode(const TCommandLine &line, bool alwaysNewWithoutDocuments)
{
    switch (line.startMode) {
    case smNothing:
        return alwaysNewWithoutDocuments ? std::nullopt : std::optional(icBringToFront);
    case smOpenFiles:
        return icOpenDocument;
    case smPrintFiles:
        if (!line.printer.empty() || line.Has(clsNoPrintDialog))
            return std::nullopt;
        return icPrintDocument;
    }
    return std::nullopt;
}

// Keeps two second starts from interleaving their documents; a sender that holds it too
// long is passed by after the tries, one that is gone at once.
std::unique_ptr<QLockFile> TakeHandOffLock(const InstanceRegistry &registry,
                                           const THandOffTimings &timings)
{
    auto lock =
        std::make_unique<QLockFile>(QString::fromStdString(registry.Folder() + kHandOffLockName));
    lock->setStaleLockTime(0);
    for (int i = 0; i < timings.handOffLockTries; ++i) {
        if (lock->tryLock(0))
            return lock;
        platform::ProgramClock().Sleep(timings.pauseMs);
    }
    return nullptr;
}

// Waits only while another process of the program lives: one that is starting answers
// once its window exists; one that is gone never will.
std::optional<AnsiString> WaitForInstance(const InstanceRegistry &registry,
                                          const THandOffTimings &timings)
{
    for (int i = 0; i < timings.findTries && registry.AnotherInstanceRuns(); ++i) {
        if (std::optional<AnsiString> found = FindInstanceWindow(registry, timings.answerTimeoutMs))
            return found;
        if (i + 1 < timings.findTries)
            platform::ProgramClock().Sleep(timings.pauseMs);
    }
    return std::nullopt;
}

} // namespace

std::optional<AnsiString> FindInstanceWindow(const InstanceRegistry &registry, int answerTimeoutMs)
{
    for (const AnsiString &socket : registry.SocketPaths())
        if (SendInstanceMessage(socket, icQueryInstance, {}, answerTimeoutMs).value_or(0) != 0)
            return socket;
    return std::nullopt;
}

int CountInstanceWindows(const InstanceRegistry &registry)
{
    int count = 0;
    for (const AnsiString &path : registry.SocketPaths()) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        if (socket.waitForConnected(kConnectTimeoutMs) && PeerIsSameUser(socket.socketDescriptor()))
            ++count;
        socket.abort();
    }
    return count;
}

bool HandOffToRunningInstance(const InstanceRegistry &registry, const TCommandLine &line,
                              bool alwaysNewWithoutDocuments, const THandOffTimings &timings)
{
    if (!registry.InstanceFound() || line.Has(clsDontLoadSettings) || line.Has(clsSettingsFileName))
        return false;
    std::optional<TInstanceCode> code = HandOffCode(line, alwaysNewWithoutDocuments);
    if (!code)
        return false;
    std::unique_ptr<QLockFile> handOffLock = TakeHandOffLock(registry, timings);
    (void)handOffLock; // held until the documents are handed over
    std::optional<AnsiString> instance = WaitForInstance(registry, timings);
    if (!instance)
        return false;
    // Asked again: the instance may have ended or turned busy meanwhile.
    instance = FindInstanceWindow(registry, timings.answerTimeoutMs);
    if (!instance)
        return false;
    SendInstanceMessage(*instance, icBringToFront, {}, timings.answerTimeoutMs);
    if (*code == icBringToFront)
        return true;
    for (const WideString &file : line.files)
        SendInstanceMessage(*instance, *code, platform::WideToUtf8(file), timings.answerTimeoutMs);
    return true;
}
