/*
 * Runs a download as a loop of attempts on one DownloadJob, which is also the sink that receives
 * the answer's head and body. DownloadUrl takes an address apart for DownloadFile, which checks
 * the scheme, builds the request and leaves the loop to RunAttempts. During an attempt Begin
 * decides whether the answer continues the temporary file or replaces it, and Write appends and
 * moves the displays; EndOf then turns their flags and the fetch outcome into the loop's next
 * step. The bytes kept and the last announced length carry over between attempts, which is what
 * makes resuming possible. A worker also reads the shared download status for pause and stop and
 * writes its final state there.
 */
#include "foundation/archives/DownloadFile.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/HttpFetch.h"
#include "platform/RepaintingWait.h"
#include "platform/ServiceSlotListing.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr long kStatusOk = 200;
constexpr long kStatusPartialContent = 206;

TStatusBarDownloadProgress noStatusBar;
ServiceSlot<TStatusBarDownloadProgress> statusBarSlot =
    ServiceSlot<TStatusBarDownloadProgress>::Optional("status bar download progress", noStatusBar);

using platform::HttpFetchOutcome;

// How one attempt ended, as the question loop sees it.
enum class AttemptEnd
{
    Complete,
    ConnectionFailed, // the connection question may retry, resuming
    WriteFailed,      // the writing question may retry
    StartAgain,       // the file changed on the server: a new attempt from byte 0 at once
    Failed,           // refused answer, stop requested: no question
};

AnsiString LowerAscii(AnsiString text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One call: the target's temporary file, the resume offset and the displays.
class DownloadJob : public platform::HttpBodySink
{
public:
    // The thread is looked up once, here, so the job must be built on the thread that asked for
    // the download. A null progressBar is allowed even with doProgressBar: Displays leaves it out.
    DownloadJob(const WideString &target, TDownloadProgress *progressBar, uint32_t options)
        : target_(target), worker_(!OnUserInterfaceThread())
    {
        if (options & doProgressBar)
            bar_ = progressBar;
        if (options & doStatusBarProgress)
            statusBar_ = &statusBarSlot.Get();
    }
    // Ends the status bar's display on every way out, also when the target could not be opened.
    ~DownloadJob() override
    {
        if (statusBar_)
            statusBar_->End();
    }

    // Starts with a new writer and no bytes kept, so it serves both the first attempt and a Retry
    // after a failed write. length_ may keep an old value: with offset_ 0 only a full answer is
    // accepted, and that sets it anew.
    bool OpenTarget()
    {
        ForceFolders(ExtractFilePath(target_));
        file_ = std::make_unique<platform::AtomicFileWriter>(LocalPath(target_));
        offset_ = 0;
        return static_cast<bool>(file_->Open());
    }
    bool Commit() { return static_cast<bool>(file_->Commit()); }

    // Makes one request from the first byte not yet held. The request is copied because only the
    // range start differs between attempts.
    AttemptEnd Attempt(const platform::HttpFetchRequest &base)
    {
        platform::HttpFetchRequest request = base;
        // Resuming needs a known length to compare the server's answer with.
        if (length_ < 0 && offset_ > 0 && !StartFileAgain())
            return AttemptEnd::WriteFailed;
        request.rangeStart = static_cast<uint64_t>(offset_);
        // EndOf reads these flags before the outcome, so one left from the attempt before would
        // hide how this one ended.
        startAgain_ = writeFailed_ = false;
        platform::HttpFetchResult result;
        platform::RunWhileRepainting([&] { result = platform::FetchUrl(request, *this); });
        return EndOf(result.outcome);
    }

    // Accepts or refuses the answer before any of its body is written. Say 400 of 1000 bytes are
    // held: a partial answer with a total of 1000 continues at 400, one with a total of 1200
    // starts again, and a full answer empties the file first.
    bool Begin(const platform::HttpResponseHead &head) override
    {
        if (offset_ > 0 && head.status == kStatusPartialContent) {
            // The same file as before continues; a changed one starts again.
            if (head.totalLength != length_) {
                startAgain_ = true;
                // An unknown length while offset_ is above 0 makes the next Attempt empty the file
                // and ask from byte 0. No partial answer is accepted then, so this branch cannot
                // repeat endlessly.
                length_ = -1;
                return false;
            }
        } else if (head.status == kStatusOk) {
            // The server ignored the range and sends the whole file; without emptying it, the body
            // would land behind the bytes already held.
            if (offset_ > 0 && !StartFileAgain()) {
                writeFailed_ = true;
                return false;
            }
            length_ = head.totalLength;
        } else {
            return false; // an error page is not the file
        }
        // Set on every accepted answer, so a resumed display starts at the bytes held and not at
        // 0.
        const int64_t shown = length_ < 0 ? kUnknownDownloadLength : length_;
        for (TDownloadProgress *display : Displays())
            display->SetRange(shown, offset_);
        return true;
    }

    // Counts only bytes the writer took, since offset_ is where a resumed request starts. A worker
    // then waits here while paused, and false ends the transfer if it was stopped meanwhile.
    bool Write(const char *data, size_t size) override
    {
        if (!file_->Write(data, size)) {
            writeFailed_ = true;
            return false;
        }
        offset_ += static_cast<int64_t>(size);
        for (TDownloadProgress *display : Displays())
            display->SetPosition(offset_);
        return !worker_ || !Stopped(DownloadThreadStatus().WaitWhilePaused());
    }

    // Looks at the state without waiting, so unlike Write it needs no arriving data to report a
    // stop. On the user-interface thread the shared state is not consulted.
    bool StopRequested() override { return worker_ && Stopped(DownloadThreadStatus().State()); }

private:
    // Either final state, set while the transfer still runs, counts as a request to stop.
    static bool Stopped(uint8_t state) { return state == dtsFinished || state == dtsFailed; }

    bool StartFileAgain()
    {
        offset_ = 0;
        return static_cast<bool>(file_->Truncate());
    }

    std::vector<TDownloadProgress *> Displays() const
    {
        std::vector<TDownloadProgress *> displays;
        if (bar_)
            displays.push_back(bar_);
        if (statusBar_)
            displays.push_back(statusBar_);
        return displays;
    }

    AttemptEnd EndOf(HttpFetchOutcome outcome) const
    {
        // The flags come first because they hold the reason why Begin or Write refused, which the
        // outcome alone does not tell.
        if (writeFailed_)
            return AttemptEnd::WriteFailed;
        if (startAgain_)
            return AttemptEnd::StartAgain;
        switch (outcome) {
        // Without an announced length the end of the body has to be taken as the end of the file.
        case HttpFetchOutcome::Complete:
            // A body shorter than announced is a broken connection, not a file.
            return length_ < 0 || offset_ == length_ ? AttemptEnd::Complete
                                                     : AttemptEnd::ConnectionFailed;
        case HttpFetchOutcome::Unreachable:
        case HttpFetchOutcome::ReadFailed:
            return AttemptEnd::ConnectionFailed;
        default:
            return AttemptEnd::Failed;
        }
    }

    WideString target_;
    bool worker_;
    TDownloadProgress *bar_ = nullptr;
    TStatusBarDownloadProgress *statusBar_ = nullptr;
    std::unique_ptr<platform::AtomicFileWriter> file_;
    int64_t offset_ = 0;  // bytes in the temporary file: where a resumed attempt starts
    int64_t length_ = -1; // of the file as the last answer announced it; -1 unknown
    bool startAgain_ = false;
    bool writeFailed_ = false;
};

// Asks with Abort and Retry; the worker's state comes back after Retry.
bool AskRetry(const AnsiString &text)
{
    TDownloadThreadStatus &status = DownloadThreadStatus();
    const uint8_t saved = status.State();
    const bool retry = ShowMessageBoxFromThread(text, mtError, mbSetAbortRetry) == mrRetry;
    if (retry && !OnUserInterfaceThread())
        status.SetState(saved);
    return retry;
}

// Repeats attempts until the file is committed, the user gives up or the failure is one nobody is
// asked about. Each continue goes on with the for loop, not the switch. There is no limit on
// retries; in silent mode the first connection or write failure ends it.
bool RunAttempts(DownloadJob &job, const platform::HttpFetchRequest &request,
                 const AnsiString &host, const WideString &target, bool silent)
{
    if (!job.OpenTarget())
        return false;
    for (;;) {
        switch (job.Attempt(request)) {
        case AttemptEnd::Complete:
            // A failed commit ends the download without a question.
            return job.Commit();
        case AttemptEnd::StartAgain:
            continue;
        // The job keeps its file and offset here, so Retry resumes; after a write failure
        // OpenTarget throws both away.
        case AttemptEnd::ConnectionFailed:
            if (silent || !AskRetry(FormatUIText(kTextCannotConnectToTheRemoteHost, {host})))
                return false;
            continue;
        case AttemptEnd::WriteFailed:
            // The temporary file is dropped with the failed write; Retry starts afresh.
            if (silent ||
                !AskRetry(FormatUIText(kTextErrorWritingFile, {platform::WideToUtf8(target)})) ||
                !job.OpenTarget())
                return false;
            continue;
        case AttemptEnd::Failed:
            return false;
        }
    }
}

} // namespace

ServiceSlot<TStatusBarDownloadProgress> &StatusBarDownloadProgressSlot()
{
    return statusBarSlot;
}
QM_LIST_SLOT(StatusBarDownloadProgressSlot)

bool DownloadFile(const AnsiString &scheme, const AnsiString &host, const AnsiString &path,
                  const WideString &target, TDownloadProgress *progressBar, uint32_t options,
                  const TDownloadLimits &limits)
{
    const bool worker = !OnUserInterfaceThread();
    TDownloadThreadStatus &status = DownloadThreadStatus();
    const AnsiString used = scheme.empty() ? AnsiString("https") : LowerAscii(scheme);
    bool done = false;
    // No HTTP library, no server or a scheme we do not fetch: nothing to ask about.
    if (platform::HttpLibraryStarted() && !host.empty() && (used == "http" || used == "https")) {
        platform::HttpFetchRequest request;
        request.url = used + "://" + host + "/" + path;
        request.userAgent = GetUIText(kTextQuillmarWordProcessor);
        request.maxBytes = limits.maxBytes;
        request.connectTimeoutSeconds = limits.connectTimeoutSeconds;
        request.stallSeconds = limits.stallSeconds;
        DownloadJob job(target, progressBar, options);
        done = RunAttempts(job, request, host, target, (options & doSilent) != 0);
    }
    // Runs after the job is gone, so the status bar display has ended before the final state is
    // seen. A stopped download keeps the state that stopped it: if dtsFinished was set from
    // outside, the failed result does not turn it into dtsFailed. A completed one ends as
    // dtsFinished.
    if (worker) {
        const uint8_t state = status.State();
        if (done || (state != dtsFinished && state != dtsFailed))
            status.SetState(done ? dtsFinished : dtsFailed);
    }
    return done;
}

void LoadWinInet()
{
    platform::StartHttpLibrary();
}

// Without "://" the host starts at 0 and the scheme stays empty, which DownloadFile reads as
// https.
bool DownloadUrl(const AnsiString &url, const WideString &target, TDownloadProgress *progressBar,
                 uint32_t options, const TDownloadLimits &limits)
{
    const size_t mark = url.find("://");
    const size_t hostStart = mark == AnsiString::npos ? 0 : mark + 3;
    const AnsiString scheme = mark == AnsiString::npos ? AnsiString() : url.substr(0, mark);
    // With no slash after the host, find gives npos; min turns that into the text's end, so the
    // host is the rest and the path is empty.
    const size_t slash = std::min(url.find('/', hostStart), url.size());
    const AnsiString host = url.substr(hostStart, slash - hostStart);
    const AnsiString path = slash < url.size() ? url.substr(slash + 1) : AnsiString();
    return DownloadFile(scheme, host, path, target, progressBar, options, limits);
}
