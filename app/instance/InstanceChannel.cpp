/*
 * Frames a request as two little-endian 32-bit numbers, the code and the payload length, followed
 * by the payload bytes, and runs the sender's blocking side of the exchange. The receiver hands
 * the bytes gathered so far to DecodeInstanceRequest until it yields a request. The answer has no
 * frame of its own: it is four bare bytes.
 */
#include "app/instance/InstanceChannel.h"

#include "platform/LittleEndian.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr size_t kHeaderSize = 8;
}

AnsiString LittleEndian32(uint32_t value)
{
    AnsiString bytes(sizeof value, '\0');
    platform::WriteLittleEndian32(bytes.data(), value);
    return bytes;
}

AnsiString EncodeInstanceRequest(uint32_t code, const AnsiString &payload)
{
    return LittleEndian32(code) + LittleEndian32(static_cast<uint32_t>(payload.size())) + payload;
}

std::optional<TInstanceRequest> DecodeInstanceRequest(const AnsiString &buffer)
{
    if (buffer.size() < kHeaderSize)
        return std::nullopt;
    // The length sits at offset 4, behind the code. For a payload of 5 bytes the request is
    // complete at 13 bytes, and whatever follows them is ignored.
    uint32_t length = platform::ReadLittleEndian32(buffer.data() + 4);
    if (buffer.size() < kHeaderSize + length)
        return std::nullopt;
    return TInstanceRequest{platform::ReadLittleEndian32(buffer.data()),
                            buffer.substr(kHeaderSize, length)};
}

bool PeerIsSameUser(intptr_t socketDescriptor)
{
    struct ucred credentials
    {
    };
    socklen_t size = sizeof credentials;
    // The kernel supplies the peer's credentials; when it cannot, the peer counts as another user.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

std::optional<uint32_t> SendInstanceMessage(const AnsiString &socketPath, uint32_t code,
                                            const AnsiString &payload, int timeoutMs)
{
    if (payload.size() > kMaxInstancePayload)
        return std::nullopt;
    // One deadline covers connecting, writing and reading together, so each wait gets only the
    // time the earlier ones left.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())) ||
        !PeerIsSameUser(socket.socketDescriptor()))
        return std::nullopt;
    AnsiString request = EncodeInstanceRequest(code, payload);
    socket.write(request.data(), static_cast<qint64>(request.size()));
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() ||
            !socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    }
    // The answer may come in pieces, so nothing is read before all four bytes are there.
    while (socket.bytesAvailable() < 4) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    }
    char answer[4];
    socket.read(answer, 4);
    return platform::ReadLittleEndian32(answer);
}
