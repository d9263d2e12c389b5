/*
 * Runs one blocking libcurl transfer and feeds its body to the caller's sink. FetchUrl keeps a
 * Transfer on its stack and SetOptions hands its address to the callbacks, which share it:
 * OnHeader gathers the file's total length, OnBody announces the head once and passes blocks on,
 * and OnProgress polls for a stop. The flags they leave let OutcomeOf tell a sink's stop from an
 * answer that is too large. StartHttpLibrary has to succeed before the first fetch.
 */
#include "platform/HttpFetch.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kStatusPartialContent = 206;

std::atomic<bool> libraryStarted{false};

struct EasyDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// "Content-Range: bytes 100-199/200" gives 200; anything else -1.
int64_t RangeTotal(std::string_view line)
{
    const size_t slash = line.rfind('/');
    if (slash == std::string_view::npos)
        return -1;
    int64_t total = -1;
    const char *first = line.data() + slash + 1;
    const auto [end, error] = std::from_chars(first, line.data() + line.size(), total);
    // An unknown total, written "*", has no digits to parse and also gives -1.
    return error == std::errc() && end != first ? total : -1;
}

struct Transfer
{
    CURL *curl = nullptr;
    HttpBodySink *sink = nullptr;
    HttpResponseHead head;
    bool begun = false;
    bool refused = false;
    bool tooLarge = false;
    int64_t received = 0;
    int64_t maxBytes = 0;

    // Asks the sink once and keeps its answer, so later blocks get the same yes or no without a
    // second Begin.
    bool BeginOnce()
    {
        if (begun)
            return !refused;
        begun = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        head.contentLength = length;
        // On 206 the announced length covers only the part sent, so the total OnHeader took from
        // Content-Range stands: for "bytes 100-199/200" contentLength is 100 and totalLength 200.
        if (head.status != kStatusPartialContent)
            head.totalLength = head.contentLength;
        refused = !sink->Begin(head);
        return !refused;
    }
};

size_t OnHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const std::string_view line(data, size * count);
    // Every answer of a redirect chain starts with its status line.
    if (StartsWithIgnoreCase(line, "http/"))
        transfer->head.totalLength = -1;
    else if (StartsWithIgnoreCase(line, "content-range:"))
        transfer->head.totalLength = RangeTotal(line.substr(0, line.find_last_not_of("\r\n") + 1));
    return size * count;
}

size_t OnBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (!transfer->BeginOnce())
        return CURL_WRITEFUNC_ERROR;
    transfer->received += static_cast<int64_t>(bytes);
    // Catches bodies whose length was not announced. The block that crosses the limit does not
    // reach the sink: with maxBytes 1000 and 900 received, a block of 200 ends the transfer.
    if (transfer->maxBytes > 0 && transfer->received > transfer->maxBytes) {
        transfer->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return transfer->sink->Write(data, bytes) ? bytes : CURL_WRITEFUNC_ERROR;
}

int OnProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer *>(user)->sink->StopRequested() ? 1 : 0;
}

HttpFetchOutcome OutcomeOf(CURLcode code, const Transfer &transfer)
{
    switch (code) {
    case CURLE_OK:
        return HttpFetchOutcome::Complete;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_URL_MALFORMAT:
        return HttpFetchOutcome::Refused;
    // The callbacks' own aborts come back as these codes, and tooLarge tells the size limit from
    // the sink's no.
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return transfer.tooLarge ? HttpFetchOutcome::Refused : HttpFetchOutcome::StoppedBySink;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return HttpFetchOutcome::Unreachable;
    default:
        // A time-out before any body counts as no answer; once the body has begun it is a broken
        // read.
        return transfer.begun || code != CURLE_OPERATION_TIMEDOUT ? HttpFetchOutcome::ReadFailed
                                                                  : HttpFetchOutcome::Unreachable;
    }
}

void SetOptions(CURL *curl, const HttpFetchRequest &request, Transfer &transfer,
                const std::string &range)
{
    const bool secure = StartsWithIgnoreCase(request.url, "https:");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    // Without this libcurl may use signals for time-outs in name lookup, and those act on the
    // whole process, not just the fetching thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    // Turns away an announced length beyond the limit before the body is read; OnBody covers the
    // rest.
    if (request.maxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    // Our own Range header: libcurl's resume refuses an answer that starts again at 0,
    // which the caller wants to take as a new start.
    if (!range.empty())
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves the progress callback off by default; without this StopRequested would not be
    // polled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

} // namespace

bool StartHttpLibrary()
{
    // A call after a success does nothing; after a failure it tries again.
    if (!libraryStarted.load())
        libraryStarted = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return libraryStarted.load();
}

bool HttpLibraryStarted()
{
    return libraryStarted.load();
}

HttpFetchResult FetchUrl(const HttpFetchRequest &request, HttpBodySink &sink)
{
    if (!libraryStarted.load())
        return {HttpFetchOutcome::Unreachable, "the HTTP library is not started"};
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return {HttpFetchOutcome::Unreachable, "no transfer handle"};
    Transfer transfer;
    transfer.curl = curl.get();
    transfer.sink = &sink;
    transfer.maxBytes = request.maxBytes;
    // An open range: a start of 100 becomes "100-", while 0 sends no Range header.
    const std::string range =
        request.rangeStart > 0 ? std::to_string(request.rangeStart) + "-" : std::string();
    SetOptions(curl.get(), request, transfer, range);
    const CURLcode code = curl_easy_perform(curl.get());
    // An empty body makes no OnBody call, so the sink hears Begin here; otherwise this returns the
    // answer already kept.
    if (code == CURLE_OK && !transfer.BeginOnce())
        return {HttpFetchOutcome::StoppedBySink, "answer refused"};
    return {OutcomeOf(code, transfer), code == CURLE_OK ? std::string() : curl_easy_strerror(code)};
}

} // namespace platform
