#pragma once
// Fetches one file over HTTP or HTTPS into a local file. The file lands in a temporary
// file beside the target and replaces the target only when complete, so a failed or
// stopped download leaves the old target as it was. A broken connection may be retried
// (the user's choice, never in silent mode) and resumes where it broke when the server
// reports the same length. On a worker thread the shared state of the download status
// record pauses and stops the transfer, and questions go through the user-interface
// thread; on the user-interface thread the call waits repainting, without user input.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

enum TDownloadOption : uint32_t
{
    doSilent = 1,            // never ask: a failure ends the download
    doProgressBar = 4,       // progress on the progress bar given
    doStatusBarProgress = 8, // progress on the main window's status bar
};

// A progress display; callable from any thread.
class TDownloadProgress
{
public:
    virtual ~TDownloadProgress() = default;
    // Range 0..maximum, at position.
    virtual void SetRange(int64_t maximum, int64_t position) = 0;
    virtual void SetPosition(int64_t position) = 0;
};

// The status bar's meter. Optional: the null object shows nothing.
class TStatusBarDownloadProgress : public TDownloadProgress
{
public:
    void SetRange(int64_t, int64_t) override {}
    void SetPosition(int64_t) override {}
    // The download has ended: the status bar shows its normal panels again.
    virtual void End() {}
};
ServiceSlot<TStatusBarDownloadProgress> &StatusBarDownloadProgressSlot();

// The length shown when the server announces none.
constexpr int64_t kUnknownDownloadLength = 0x7FFFFFFF;
// More than any file the program fetches; a larger answer fails.
constexpr int64_t kMaxDownloadBytes = int64_t(256) << 20;

struct TDownloadLimits
{
    int64_t maxBytes = kMaxDownloadBytes;
    long connectTimeoutSeconds = 30;
    long stallSeconds = 30; // below one byte a second for this long: a read failure
};

// scheme: "http" or "https"; empty means https. path without its leading "/".
bool DownloadFile(const AnsiString &scheme, const AnsiString &host, const AnsiString &path,
                  const WideString &target, TDownloadProgress *progressBar, uint32_t options,
                  const TDownloadLimits &limits = {});

// An address "scheme://host/path" or "host/path" (then https) taken apart for DownloadFile.
bool DownloadUrl(const AnsiString &url, const WideString &target, TDownloadProgress *progressBar,
                 uint32_t options, const TDownloadLimits &limits = {});

// The start-up routine that readies the HTTP library; without it every download fails
// at once.
void LoadWinInet();
