#pragma once
// One message of the single-instance protocol over a local socket: the sender writes a
// code and a UTF-8 payload (a document path of any length), the instance answers a
// 32-bit result. Both sides check that the other process belongs to the same user.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

enum TInstanceCode : uint32_t
{
    icBringToFront = 0,
    icQueryInstance = 1,
    icOpenDocument = 2,
    icPrintDocument = 3,
    icIsMinimized = 4,
    icMinimize = 5,
    icFactorySettings = 6,
};

// A payload beyond this is refused: no path comes near it.
constexpr uint32_t kMaxInstancePayload = 1u << 20;
// How long a sender waits for a connection and for an answer.
constexpr int kInstanceAnswerTimeoutMs = 5000;

// The answer, or nullopt when nobody listens, the peer is another user, or the answer
// does not arrive in time.
std::optional<uint32_t> SendInstanceMessage(const AnsiString &socketPath, uint32_t code,
                                            const AnsiString &payload = {},
                                            int timeoutMs = kInstanceAnswerTimeoutMs);

// True when the peer of a connected local socket runs as this process's user.
bool PeerIsSameUser(intptr_t socketDescriptor);

AnsiString EncodeInstanceRequest(uint32_t code, const AnsiString &payload);
// Reads a complete request from the front of buffer; nullopt while incomplete.
struct TInstanceRequest
{
    uint32_t code = 0;
    AnsiString payload;
};
std::optional<TInstanceRequest> DecodeInstanceRequest(const AnsiString &buffer);
AnsiString LittleEndian32(uint32_t value);
