/*
 * Answers HTTP requests on a loopback port from one background thread, with replies the test
 * chooses. Serve accepts clients one at a time and hands each to Answer, which reads the request
 * head, records it, asks the handler for a reply and sends as much of it as the reply allows. The
 * handler therefore runs on the server thread, not the test's. Waits for clients and their bytes
 * are cut into short polls so that the stop flag is noticed.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr int kPollMs = 20;
constexpr size_t kMaxRequestBytes = 16384;

// A send may take only part of the data, so the loop carries on from there. MSG_NOSIGNAL turns a
// client that has left into a false result instead of a SIGPIPE, which would end the test program.
bool SendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// The name must come in lower case, as it is looked up in a lowered copy; the value is cut from
// the original at the same offsets, so its case survives. The leading line break keeps the name
// from matching the tail of another header's.
std::string HeaderValue(const std::string &head, std::string name)
{
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    name = "\r\n" + name + ":";
    const size_t at = lower.find(name);
    if (at == std::string::npos)
        return {};
    size_t start = at + name.size();
    while (start < head.size() && head[start] == ' ')
        ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

const char *Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Other";
    }
}

} // namespace

LoopbackReply FileReply(const std::string &content, const LoopbackRequest &request)
{
    LoopbackReply reply;
    const std::string prefix = "bytes=";
    if (request.range.rfind(prefix, 0) == 0) {
        // stoul stops at the dash: for ten bytes of content, "bytes=4-" gives 4, the range "bytes
        // 4-9/10" and the last six bytes. A start at or past the end falls through to the whole
        // content with status 200.
        const size_t from = std::stoul(request.range.substr(prefix.size()));
        if (from < content.size()) {
            reply.status = 206;
            reply.headers.push_back("Content-Range: bytes " + std::to_string(from) + "-" +
                                    std::to_string(content.size() - 1) + "/" +
                                    std::to_string(content.size()));
            reply.body = content.substr(from);
            return reply;
        }
    }
    reply.body = content;
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in address is still 0, so bind lets the system pick a free one, and getsockname
    // writes it back.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        throw std::runtime_error("no loopback socket");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread must have ended before the listener is closed, since it polls that descriptor
    // until it sees the flag.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::Host() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Serve()
{
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Answer(int client)
{
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
        pollfd waiting{client, POLLIN, 0};
        if (stopping_ || ::poll(&waiting, 1, kPollMs) < 0)
            return;
        if (waiting.revents == 0)
            continue;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        head.append(buffer, static_cast<size_t>(got));
    }
    LoopbackRequest request;
    const size_t space = head.find(' ');
    request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    request.range = HeaderValue(head, "range");
    request.userAgent = HeaderValue(head, "user-agent");
    {
        // The lock covers only the append, so the handler may call Requests and finds this request
        // there.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const LoopbackReply reply = handler_(request);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                      "\r\nConnection: close\r\n";
    // The length announced is the whole body's even when sendOnly cuts it: 100 bytes with sendOnly
    // 40 promise 100 and deliver 40, so the client can tell the download broke off.
    if (reply.contentLength)
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const std::string &line : reply.headers)
        out += line + "\r\n";
    out += "\r\n";
    out += reply.body.substr(0, std::min(reply.sendOnly, reply.body.size()));
    if (!SendAll(client, out.data(), out.size()) || !reply.stall)
        return;
    // Silent until the client gives up (its recv sees the end) or the server stops.
    while (!stopping_) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}
