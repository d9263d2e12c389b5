#pragma once
// A small HTTP server on 127.0.0.1 for download tests: one request per connection, each
// answered by the test's handler, which may break the connection part-way or stall it.
// It stops with the object.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackRequest
{
    std::string path;      // as requested, with its leading "/"
    std::string range;     // the Range header's value; empty when none
    std::string userAgent; // the User-Agent header's value
};

struct LoopbackReply
{
    int status = 200;
    std::vector<std::string> headers; // whole lines without their line end
    std::string body;
    bool contentLength = true; // announce the body's length
    // Send only this many bytes of the body, then close, or with stall keep the
    // connection open and silent until the client leaves.
    size_t sendOnly = std::string::npos;
    bool stall = false;
};

// The file's bytes, or the rest of them from a "bytes=N-" range as a 206 answer.
LoopbackReply FileReply(const std::string &content, const LoopbackRequest &request);

class LoopbackHttpServer
{
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest &)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // "127.0.0.1:port"
    std::string Host() const;
    std::vector<LoopbackRequest> Requests() const;

private:
    void Serve();
    void Answer(int client);

    Handler handler_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<LoopbackRequest> requests_;
    std::thread thread_;
};
