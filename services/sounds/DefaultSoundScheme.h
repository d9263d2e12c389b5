#pragma once
// The default sound scheme "Standard.qsn", with sounds for many events and several
// typewriters, fetched from the product web server into the user data folder. The
// download lands in a temporary file and replaces the old scheme only when complete, so a
// failed one leaves the scheme and the settings as they were.
#include "platform/StringTypes.h"

#include <functional>

class TSoundManager;

constexpr char kDefaultSchemeFile[] = "Standard.qsn";
constexpr char kDefaultSchemeServerPath[] = "/download/sounds/Standard.qsn";

struct DefaultSchemeDownload
{
    AnsiString server; // the product web server's address; empty: nothing to fetch from
    std::function<bool(const AnsiString &question)> ask;
    // Fetches the address into the target file, replacing it only when complete.
    std::function<bool(const AnsiString &url, const WideString &target)> download;
    // The status bar's progress display starts and ends.
    std::function<void(const AnsiString &text)> startProgress;
    std::function<void()> endProgress;
    // The pending notification of a new default scheme is no longer needed.
    std::function<void()> removeNotification;
};

// Without force, asks first and only when the scheme is missing. True when the scheme
// was installed; it is then the scheme in use, with every event enabled.
bool DownloadDefaultSoundScheme(TSoundManager &manager, bool force,
                                const DefaultSchemeDownload &how);
