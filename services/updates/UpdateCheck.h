#pragma once
// The update check: the information file fetched from the product web server by a worker
// (in the background once per run, or for the "Check for Updates" command), read into
// TUpdateInfo, and the command's answers. The worker talks to the user-interface thread
// only through the shared download status; the program's own parts (settings, message
// boxes, windows) come in through UpdateCheckEnvironment and UpdateCheckDialogs so that
// tests drive the whole check against a loopback server.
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

// Where the check reads from, what its reading changes, and how it waits.
class UpdateCheckEnvironment
{
public:
    virtual ~UpdateCheckEnvironment() = default;
    // "https://host", "http://host:port" or "host"; empty: no check runs.
    virtual AnsiString Server() = 0;
    virtual QDate Today() = 0;
    // The "Notif1" and "Notif2" lists, changed in place by the reading.
    virtual AnsiString &SeenNews() = 0;
    virtual AnsiString &HiddenNews() = 0;
    // The interface language pack in use; empty: none.
    virtual AnsiString LanguagePack() = 0;
    // The answer that the language pack has a newer version on the server.
    virtual void LanguagePackOutdated(int32_t version) = 0;
    // Waits on the user-interface thread until done() holds, keeping the windows painted.
    virtual void Wait(const std::function<bool()> &done) = 0;
};

// The command's windows and boxes.
class UpdateCheckDialogs
{
public:
    virtual ~UpdateCheckDialogs() = default;
    virtual void ShowContacting(const AnsiString &host) = 0;
    virtual void HideContacting() = 0;
    // Removes the nkNewVersion and nkUpdateFailed notifications.
    virtual void RemoveUpdateNotifications() = 0;
    virtual void Error(const AnsiString &text) = 0;
    virtual void Inform(const AnsiString &text) = 0;
    virtual bool AskYesNo(const AnsiString &question) = 0;
    virtual void OpenUrl(const AnsiString &url) = 0;
    virtual void ShowUpdateForm(const TUpdateInfo &info) = 0;
};

class TUpdateCheck
{
public:
    TUpdateCheck(UpdateCheckEnvironment &environment, UpdateCheckDialogs &dialogs);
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

    UpdateCheckEnvironment &environment_;
    UpdateCheckDialogs &dialogs_;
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
