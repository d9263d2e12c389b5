#pragma once
// The running instance's end of the single-instance protocol: a lock file that marks the
// process as an instance of the program, and a local socket beside it on which the main
// window answers second starts. Both live in the per-user instance folder and go with
// the object.
#include "platform/StringTypes.h"

#include <QObject>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Answers one message: the code and its payload give the result.
using TInstanceAnswer = std::function<uint32_t(uint32_t code, const AnsiString &payload)>;

class TInstanceServer : public QObject
{
public:
    explicit TInstanceServer(AnsiString folder, QObject *parent = nullptr);
    ~TInstanceServer() override;

    // Starts answering on "instance-<pid>.socket"; false when the socket cannot be made.
    bool Listen(TInstanceAnswer answer);
    void Close();
    AnsiString SocketPath() const { return socketPath_; }

private:
    void Accept();
    void Read(QLocalSocket *socket);

    AnsiString socketPath_;
    TInstanceAnswer answer_;
    std::unique_ptr<QLocalServer> server_;
};
