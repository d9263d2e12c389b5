/*
 * Downloads a setup program on a worker thread and moves the finished file out of the temporary
 * folder. Start builds the address and launches the worker, Poll notices its end and takes the
 * file over, and QueryClose or the destructor can stop it early. The worker returns its result
 * through two atomics, while pausing and stopping go through the state of DownloadThreadStatus(),
 * which the update check uses too. Each way out therefore joins the worker first and then sets
 * that state back to idle.
 */
#include "services/updates/SetupDownload.h"

#include "embedded/UITextIds.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"
#include "services/updates/UpdateCheck.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr char16_t kDefaultSetupName[] = u"Quillmar Word Processor Setup";

// "name.ext", then "name (2).ext", ... : the first that does not exist in the folder.
fs::path UnusedName(const fs::path &folder, const fs::path &name)
{
    fs::path candidate = folder / name;
    // With "setup.exe" present this tries "setup (2).exe", then "setup (3).exe", up to 9999; the
    // number goes before the extension to keep the file type.
    for (int n = 2; fs::exists(candidate) && n < 10000; ++n)
        candidate = folder / (name.stem().string() + " (" + std::to_string(n) + ")" +
                              name.extension().string());
    return candidate;
}

} // namespace

WideString SetupFileName(const AnsiString &serverPath)
{
    // The query is cut first, as it may hold slashes itself: "/files/setup.exe?from=a/b" gives
    // "setup.exe".
    AnsiString name = serverPath.substr(0, serverPath.find_first_of("?#"));
    name = name.substr(name.find_last_of('/') == AnsiString::npos ? 0 : name.find_last_of('/') + 1);
    AnsiString clean;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7F && c != ':' && c != '\\')
            clean += char(c);
    // A name of dots only, such as "..", ends up empty here and gets the default name.
    while (!clean.empty() && clean.front() == '.')
        clean.erase(0, 1);
    return clean.empty() ? WideString(kDefaultSetupName) : platform::Utf8ToWide(clean);
}

TSetupDownload::TSetupDownload(SetupDownloadHost *host) : host_(host) {}

TSetupDownload::~TSetupDownload()
{
    // The worker writes to members of this object, so it has to end before they are destroyed; the
    // finished state spares waiting for the whole transfer.
    if (downloading_ && !workerDone_)
        DownloadThreadStatus().SetState(dtsFinished);
    Join();
    if (downloading_)
        DownloadThreadStatus().SetState(dtsIdle);
}

void TSetupDownload::Join()
{
    if (worker_ && worker_->joinable())
        worker_->join();
    worker_.reset();
}

bool TSetupDownload::Start(const AnsiString &server, const AnsiString &serverPath,
                           TDownloadProgress *bar)
{
    const AnsiString url = AddressOnServer(server, serverPath);
    if (url.empty() || downloading_)
        return false;
    fileName_ = SetupFileName(serverPath);
    tempTarget_ = MakeTempFileNameOfKind(0);
    mayClose_ = false;
    downloading_ = true;
    workerDone_ = false;
    workerSucceeded_ = false;
    DownloadThreadStatus().SetState(dtsDownloading);
    worker_ = std::make_unique<std::thread>([this, url, target = tempTarget_, bar] {
        // The result is stored before the done flag, because Poll reads it once it sees the flag
        // set.
        workerSucceeded_ = DownloadUrl(url, target, bar, bar ? doProgressBar : 0);
        workerDone_ = true;
    });
    return true;
}

// The end clears downloading_, so a further call answers Failed even after a Finished; the caller
// has to stop polling at the first end.
TSetupDownloadEvent TSetupDownload::Poll()
{
    if (!downloading_)
        return TSetupDownloadEvent::Failed;
    TDownloadThreadStatus &status = DownloadThreadStatus();
    if (!workerDone_) {
        if (host_)
            status.AnswerPendingQuestion(
                [this](const AnsiString &text, uint8_t kind, uint16_t buttons) {
                    return host_->Ask(text, kind, buttons);
                });
        return TSetupDownloadEvent::Running;
    }
    Join();
    downloading_ = false;
    mayClose_ = true;
    status.SetState(dtsIdle);
    if (workerSucceeded_ && MoveToDownloads())
        return TSetupDownloadEvent::Finished;
    std::error_code ignored;
    fs::remove(platform::WideToUtf8(tempTarget_), ignored);
    return TSetupDownloadEvent::Failed;
}

bool TSetupDownload::QueryClose()
{
    if (!downloading_ || mayClose_)
        return true;
    TDownloadThreadStatus &status = DownloadThreadStatus();
    // Only a running transfer is paused; a question on screen keeps its own state.
    const bool paused = status.State() == dtsDownloading;
    if (paused)
        status.SetState(dtsPaused);
    const bool abort = host_ && host_->AskYesNo(FormatUIText(kTextDoYouReallyWantToAbort, {}));
    if (!abort) {
        // The state may have changed while the question was open, so only a pause that still
        // stands is undone.
        if (paused && status.State() == dtsPaused)
            status.SetState(dtsDownloading);
        return false;
    }
    status.SetState(dtsFinished);
    // The worker may write to the temporary file until it is joined, so the removal has to come
    // after this.
    Join();
    downloading_ = false;
    mayClose_ = true;
    status.SetState(dtsIdle);
    std::error_code ignored;
    fs::remove(platform::WideToUtf8(tempTarget_), ignored);
    return true;
}

bool TSetupDownload::MoveToDownloads()
{
    const fs::path from = platform::WideToUtf8(tempTarget_);
    std::error_code error;
    const fs::path folder = platform::WideToUtf8(host_ ? host_->DownloadFolder() : GetTempFolder());
    fs::create_directories(folder, error);
    const fs::path to = UnusedName(folder, fs::path(platform::WideToUtf8(fileName_)));
    error.clear();
    // An error in creating the folder is not checked above but makes this step and the copy fail;
    // Poll then deletes the temporary file.
    fs::rename(from, to, error);
    if (error) { // another file system: copy, then drop the temporary file
        error.clear();
        fs::copy_file(from, to, error);
        if (error)
            return false;
        fs::remove(from, error);
    }
    // Downloaded programs are never marked as runnable by us.
    fs::permissions(to,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    error);
    saved_ = platform::Utf8ToWide(to.string());
    return true;
}
