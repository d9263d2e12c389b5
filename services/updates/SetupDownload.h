#pragma once
// The download of a new version's setup program behind "Update >" of the Check for
// Updates dialog. A worker fetches the path that the information file names, on the
// product web server only, and reports through the shared download status; the dialog's
// timer polls it, answers the worker's questions and asks before aborting. The finished
// file is moved into the user's download folder and never run by the program: the user
// installs it.
#include "foundation/archives/DownloadFile.h"
#include "platform/StringTypes.h"

#include <atomic>
#include <memory>
#include <thread>

enum class TSetupDownloadEvent
{
    Running,
    Finished, // SavedFile() names the file
    Failed,
};

// What a download asks of the program.
class SetupDownloadHost
{
public:
    virtual ~SetupDownloadHost() = default;
    // A question of the worker (retry after a broken connection), shown as a message box;
    // the button pressed.
    virtual int32_t Ask(const AnsiString &text, uint8_t kind, uint16_t buttons) = 0;
    // The abort question; true for Yes.
    virtual bool AskYesNo(const AnsiString &question) = 0;
    // Where the finished file goes, with its trailing separator.
    virtual WideString DownloadFolder() = 0;
};

// The name the setup is saved under: the last part of its path on the server, without
// characters a file name cannot hold; a default name when nothing is left.
WideString SetupFileName(const AnsiString &serverPath);

class TSetupDownload
{
public:
    // host: nullptr asks nothing (the worker's questions wait, the abort question is
    // answered No) and keeps the file in the temporary folder.
    explicit TSetupDownload(SetupDownloadHost *host);
    ~TSetupDownload(); // stops and waits for a running worker

    // False (nothing started) when the path is not a path on the server.
    bool Start(const AnsiString &server, const AnsiString &serverPath, TDownloadProgress *bar);
    // The dialog's timer: answers a pending question, reports the end once.
    TSetupDownloadEvent Poll();
    // The dialog is asked to close; false keeps it open (the user chose to go on).
    bool QueryClose();

    bool Downloading() const { return downloading_; }
    const WideString &SavedFile() const { return saved_; }

private:
    void Join();
    bool MoveToDownloads();

    SetupDownloadHost *host_;
    WideString tempTarget_;
    WideString fileName_;
    WideString saved_;
    bool downloading_ = false;
    bool mayClose_ = true;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> workerDone_{false};
    std::atomic<bool> workerSucceeded_{false};
};
