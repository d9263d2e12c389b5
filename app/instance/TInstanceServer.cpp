/*
 * Listens on this process's own socket, gathers each connection's bytes until a request is
 * complete, answers it through the callback given to Listen, and hangs up. Accept checks the peer
 * and connects the signals; Read may run several times for one socket. Unfinished bytes stay with
 * their socket as a dynamic property, so connections share no buffer.
 */
#include "app/instance/TInstanceServer.h"

#include "app/instance/InstanceChannel.h"
#include "app/instance/InstanceRegistry.h"
#include "platform/LittleEndian.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include <utility>

namespace {
// A sender that does not finish its request in this time is dropped.
constexpr int kRequestTimeoutMs = 5000;
constexpr char kBufferProperty[] = "qmRequest";
} // namespace

TInstanceServer::TInstanceServer(AnsiString folder, QObject *parent)
    : QObject(parent), socketPath_(InstanceSocketPath(folder, InstanceRegistry::OwnId()))
{
}

TInstanceServer::~TInstanceServer()
{
    Close();
}

bool TInstanceServer::Listen(TInstanceAnswer answer)
{
    answer_ = std::move(answer);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QString path = QString::fromStdString(socketPath_);
    // Clears a socket file that an earlier process with the same pid may have left at this path.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        server_.reset();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &TInstanceServer::Accept);
    return true;
}

void TInstanceServer::Close()
{
    if (server_)
        server_->close();
    server_.reset();
}

void TInstanceServer::Accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The socket is the timer's context, so the timer cannot fire on a deleted socket. The
        // time runs from acceptance, and partial data does not extend it.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes may have arrived before readyRead was connected, and no later signal need announce
        // them.
        Read(socket);
    }
}

void TInstanceServer::Read(QLocalSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    AnsiString bytes = buffer.toStdString();
    // The announced length is tested as soon as the 8 header bytes are in, so an oversized request
    // is dropped instead of buffered.
    if (bytes.size() >= 8 && platform::ReadLittleEndian32(bytes.data() + 4) > kMaxInstancePayload) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    std::optional<TInstanceRequest> request = DecodeInstanceRequest(bytes);
    if (!request) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    socket->setProperty(kBufferProperty, QByteArray());
    AnsiString reply = LittleEndian32(answer_(request->code, request->payload));
    socket->write(reply.data(), static_cast<qint64>(reply.size()));
    // Qt closes the connection only once the pending reply is written; the disconnected signal
    // then deletes the socket.
    socket->disconnectFromServer();
}
