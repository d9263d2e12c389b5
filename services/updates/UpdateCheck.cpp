/*
 * Fetches the update information file on a worker thread and turns it into the answers of the
 * update command. StartUpdateCheck launches the worker, and ProcessUpdateInfo waits for it, parses
 * the temporary file and deletes it; infoState links the two, moving from downloading to either
 * failed or read. CheckForUpdatesCommand runs both in a row and picks one dialog from the result.
 * The address helpers are also used by the setup download.
 */
#include "services/updates/UpdateCheck.h"

#include "embedded/UITextIds.h"
#include "foundation/TempFiles.h"
#include "foundation/VersionNumber.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/settings/TIniFile.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

#include <filesystem>

namespace {

// The first number above the program's own version: a beta from here on is newer.
constexpr int32_t kNewerBetaNumber = kOwnVersionNumber + 1;

} // namespace

AnsiString HostOfServer(const AnsiString &server)
{
    const size_t mark = server.find("://");
    AnsiString host = mark == AnsiString::npos ? server : server.substr(mark + 3);
    host = host.substr(0, host.find('/'));
    return host.substr(0, host.rfind(':') == AnsiString::npos ? host.size() : host.rfind(':'));
}

AnsiString AddressOnServer(const AnsiString &server, const AnsiString &path)
{
    // A leading "//" would name another host in a web address. Two dots are refused anywhere, even
    // inside a name like "a..b".
    if (server.empty() || path.empty() || path.find("://") != AnsiString::npos ||
        path.rfind("//", 0) == 0 || path.find("..") != AnsiString::npos ||
        path.find('\\') != AnsiString::npos)
        return {};
    for (unsigned char c : path)
        if (c < 0x21 || c == 0x7F)
            return {};
    AnsiString base = server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + (path.front() == '/' ? "" : "/") + path;
}

TUpdateCheck::TUpdateCheck(UpdateCheckEnvironment &environment, UpdateCheckDialogs &dialogs)
    : environment_(environment), dialogs_(dialogs)
{
}

TUpdateCheck::~TUpdateCheck()
{
    if (worker_ && !workerDone_)
        DownloadThreadStatus().SetState(dtsFinished); // stop it at its next block
    Join();
}

AnsiString TUpdateCheck::HostName() const
{
    return HostOfServer(environment_.Server());
}

void TUpdateCheck::Join()
{
    if (worker_ && worker_->joinable())
        worker_->join();
    worker_.reset();
}

void TUpdateCheck::StartUpdateCheck()
{
    if (DownloadRunning())
        return;
    // A worker that has ended but was not collected is joined here, since replacing a std::thread
    // that is still joinable terminates the program.
    Join();
    infoState = uisDownloading;
    tempFile_ = MakeTempFileNameOfKind(0);
    const AnsiString url = AddressOnServer(environment_.Server(), kUpdateInfoFileName);
    workerDone_ = false;
    workerSucceeded_ = false;
    DownloadThreadStatus().SetState(dtsDownloading);
    worker_ = std::make_unique<std::thread>([this, url, target = tempFile_] {
        TDownloadLimits limits;
        limits.maxBytes = kMaxUpdateInfoBytes;
        // An empty address still goes through the worker and ends as a failure, so
        // ProcessUpdateInfo needs no separate case for it.
        const bool done = !url.empty() && DownloadUrl(url, target, nullptr, doSilent, limits);
        if (url.empty())
            DownloadThreadStatus().SetState(dtsFailed);
        workerSucceeded_ = done;
        workerDone_ = true;
    });
}

void TUpdateCheck::ProcessUpdateInfo()
{
    // Only a started check whose result is still unread passes, so a second call does nothing.
    if (infoState != uisDownloading)
        return;
    if (DownloadRunning()) {
        environment_.Wait([this] { return workerDone_.load(); });
    }
    // Joining makes sure the worker has left the temporary file before it is read and removed.
    Join();
    DownloadThreadStatus().SetState(dtsIdle);
    if (!workerSucceeded_) {
        infoState = uisFailed;
    } else {
        TIniFile file(tempFile_, false);
        info = ParseUpdateInfo(file, environment_.Today(), environment_.SeenNews(),
                               environment_.HiddenNews(), environment_.LanguagePack());
        infoState = uisRead;
        if (info.languagePackVersion > 0)
            environment_.LanguagePackOutdated(info.languagePackVersion);
    }
    std::error_code ignored;
    std::filesystem::remove(platform::WideToUtf8(tempFile_), ignored);
}

void TUpdateCheck::CheckForUpdatesCommand()
{
    checkMode = ucmDone;
    const AnsiString host = HostName();
    dialogs_.ShowContacting(host);
    // If a background check is already running, this starts nothing and the next call waits for
    // that one's result instead.
    StartUpdateCheck();
    ProcessUpdateInfo();
    dialogs_.HideContacting();
    dialogs_.RemoveUpdateNotifications();
    if (infoState != uisRead) {
        dialogs_.Error(FormatUIText(kTextCannotConnectToTheRemoteHost, {host}));
        return;
    }
    if (info.newer) {
        dialogs_.ShowUpdateForm(info);
        return;
    }
    // A newer public release has been dealt with above. The limit is 40403008, so a beta with the
    // program's own number 40403007 counts as up to date.
    if (VersionToNumber(info.betaVersion) < kNewerBetaNumber) {
        dialogs_.Inform(FormatUIText(kTextYouAreUsingTheLatestVersion, {}));
        return;
    }
    if (dialogs_.AskYesNo(FormatUIText(kTextYouAreUsingTheLatestPublic, {info.betaVersion})))
        dialogs_.OpenUrl(info.betaUrl);
}
