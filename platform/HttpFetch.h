#pragma once
// One HTTP or HTTPS GET through libcurl, run on the calling thread. Only http and https
// are fetched, redirects included, and a redirect never leaves https for http.
// Certificates are verified and proxies come from the environment, as libcurl does by
// default. The body goes to a sink block by block; the sink may stop the transfer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct HttpFetchRequest
{
    std::string url;
    std::string userAgent;
    uint64_t rangeStart = 0; // above 0: asks for the rest of the file from this byte
    int64_t maxBytes = 0;    // a larger answer fails; 0: no limit
    long connectTimeoutSeconds = 30;
    // Less than one byte a second for this long ends the transfer as a read failure.
    long stallSeconds = 30;
};

// What the server answered, known when the first byte of the body arrives.
struct HttpResponseHead
{
    long status = 0;
    int64_t contentLength = -1; // of this answer's body; -1 when not announced
    int64_t totalLength = -1;   // of the whole file: Content-Range's total on 206
};

class HttpBodySink
{
public:
    virtual ~HttpBodySink() = default;
    // Before the first block (or after an empty body); false refuses the answer.
    virtual bool Begin(const HttpResponseHead &head) = 0;
    // false stops the transfer.
    virtual bool Write(const char *data, size_t size) = 0;
    // Polled while the transfer runs; true stops it.
    virtual bool StopRequested() { return false; }
};

enum class HttpFetchOutcome
{
    Complete,
    Unreachable,   // no answer: no connection, unknown host, connect time-out
    ReadFailed,    // the answer broke off, stalled or came shorter than announced
    StoppedBySink, // Begin or Write said no, or a stop was requested
    Refused,       // a scheme other than http and https, or an answer beyond maxBytes
};

struct HttpFetchResult
{
    HttpFetchOutcome outcome = HttpFetchOutcome::Unreachable;
    std::string error; // libcurl's words, for a log; never shown as the reason
};

HttpFetchResult FetchUrl(const HttpFetchRequest &request, HttpBodySink &sink);

// The library's one-time set-up at start-up; false when it cannot be used, and every
// fetch then fails at once as unreachable.
bool StartHttpLibrary();
bool HttpLibraryStarted();

} // namespace platform
