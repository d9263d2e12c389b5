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
#include <utility>

namespace {

// The first number above the program's own version: a beta from here on is newer.
constexpr int32_t kNewerBetaNumber = kOwnVersionNumber + 1;

template <typename F, typename... Args> void Call(const F &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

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

TUpdateCheck::TUpdateCheck(UpdateCheckHooks hooks) : hooks_(std::move(hooks)) {}

TUpdateCheck::~TUpdateCheck()
{
    if (worker_ && !workerDone_)
        DownloadThreadStatus().SetState(dtsFinished); // stop it at its next block
    Join();
}

AnsiString TUpdateCheck::HostName() const
{
    return HostOfServer(hooks_.server ? hooks_.server() : AnsiString());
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
    Join();
    infoState = uisDownloading;
    tempFile_ = MakeTempFileNameOfKind(0);
    const AnsiString url =
        AddressOnServer(hooks_.server ? hooks_.server() : AnsiString(), kUpdateInfoFileName);
    workerDone_ = false;
    workerSucceeded_ = false;
    DownloadThreadStatus().SetState(dtsDownloading);
    worker_ = std::make_unique<std::thread>([this, url, target = tempFile_] {
        TDownloadLimits limits;
        limits.maxBytes = kMaxUpdateInfoBytes;
        const bool done = !url.empty() && DownloadUrl(url, target, nullptr, doSilent, limits);
        if (url.empty())
            DownloadThreadStatus().SetState(dtsFailed);
        workerSucceeded_ = done;
        workerDone_ = true;
    });
}

void TUpdateCheck::ProcessUpdateInfo()
{
    if (infoState != uisDownloading)
        return;
    if (DownloadRunning()) {
        if (hooks_.wait)
            hooks_.wait([this] { return workerDone_.load(); });
    }
    Join();
    DownloadThreadStatus().SetState(dtsIdle);
    if (!workerSucceeded_) {
        infoState = uisFailed;
    } else {
        AnsiString none;
        TIniFile file(tempFile_, false);
        info = ParseUpdateInfo(file, hooks_.today ? hooks_.today() : QDate::currentDate(),
                               hooks_.seenNews ? hooks_.seenNews() : none,
                               hooks_.hiddenNews ? hooks_.hiddenNews() : none,
                               hooks_.languagePack ? hooks_.languagePack() : AnsiString());
        infoState = uisRead;
        if (info.languagePackVersion > 0 && hooks_.languagePackOutdated)
            hooks_.languagePackOutdated(info.languagePackVersion);
    }
    std::error_code ignored;
    std::filesystem::remove(platform::WideToUtf8(tempFile_), ignored);
}

void TUpdateCheck::CheckForUpdatesCommand()
{
    checkMode = ucmDone;
    const AnsiString host = HostName();
    Call(hooks_.showContacting, host);
    StartUpdateCheck();
    ProcessUpdateInfo();
    Call(hooks_.hideContacting);
    Call(hooks_.removeUpdateNotifications);
    if (infoState != uisRead) {
        Call(hooks_.error, FormatUIText(kTextCannotConnectToTheRemoteHost, {host}));
        return;
    }
    if (info.newer) {
        Call(hooks_.showUpdateForm, info);
        return;
    }
    if (VersionToNumber(info.betaVersion) < kNewerBetaNumber) {
        Call(hooks_.inform, FormatUIText(kTextYouAreUsingTheLatestVersion, {}));
        return;
    }
    if (hooks_.askYesNo &&
        hooks_.askYesNo(FormatUIText(kTextYouAreUsingTheLatestPublic, {info.betaVersion})))
        Call(hooks_.openUrl, info.betaUrl);
}
