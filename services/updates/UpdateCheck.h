#pragma once
// The update check: the information file fetched from the product web server by a worker
// (in the background once per run, or for the "Check for Updates" command), read into
// TUpdateInfo, and the command's answers. The worker talks to the user-interface thread
// only through the shared download status; the program's own parts (settings, message
// boxes, windows) come in through UpdateCheckHooks so that tests drive the whole check
// against a loopback server.
#include "services/updates/UpdateInfo.h"

#include <QDate>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Check modes and information states.
enum TUpdateCheckMode : uint8_t
{
    ucmUndecided = 0,
    ucmBackground = 1,
    ucmDone = 2,
};
enum TUpdateInfoState : uint8_t
{
    uisNone = 0,
    uisDownloading = 1,
    uisFailed = 2,
    uisRead = 3,
};

struct UpdateCheckHooks
{
    // "https://host", "http://host:port" or "host"; empty: no check runs.
    std::function<AnsiString()> server;
    std::function<QDate()> today;
    // The "Notif1" and "Notif2" lists, changed in place by the reading.
    std::function<AnsiString &()> seenNews;
    std::function<AnsiString &()> hiddenNews;
    // The interface language pack in use (empty: none) and the answer that it has a newer
    // version on the server.
    std::function<AnsiString()> languagePack;
    std::function<void(int32_t version)> languagePackOutdated;
    // Waits on the user-interface thread until done() holds, keeping the windows painted.
    std::function<void(const std::function<bool()> &done)> wait;

    // The command's windows and boxes.
    std::function<void(const AnsiString &host)> showContacting;
    std::function<void()> hideContacting;
    std::function<void()> removeUpdateNotifications; // nkNewVersion and nkUpdateFailed
    std::function<void(const AnsiString &text)> error;
    std::function<void(const AnsiString &text)> inform;
    std::function<bool(const AnsiString &question)> askYesNo;
    std::function<void(const AnsiString &url)> openUrl;
    std::function<void(const TUpdateInfo &info)> showUpdateForm;
};

class TUpdateCheck
{
public:
    explicit TUpdateCheck(UpdateCheckHooks hooks);
    ~TUpdateCheck(); // waits for a running worker

    // Unless a download runs: a new temporary file and a worker that fetches into it.
    void StartUpdateCheck();
    // While the information state is 1: waits for the worker and reads its file.
    void ProcessUpdateInfo();
    void CheckForUpdatesCommand();

    bool DownloadRunning() const { return worker_ != nullptr && !workerDone_; }
    // The host part of the server's address, for the messages.
    AnsiString HostName() const;

    uint8_t checkMode = ucmUndecided;
    uint8_t infoState = uisNone;
    TUpdateInfo info;

private:
    void Join();

    UpdateCheckHooks hooks_;
    WideString tempFile_;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> workerDone_{false};
    std::atomic<bool> workerSucceeded_{false};
};

// The host of a server address "scheme://host:port/..." or "host".
AnsiString HostOfServer(const AnsiString &server);
// The server's address and a path on it as a download address; empty when the path is
// not a plain path on that server (another host, a scheme, "..", control characters).
AnsiString AddressOnServer(const AnsiString &server, const AnsiString &path);
