#pragma once
// After a setup has run: the first start copies the files that the update installed into
// the shared "Public" folder to the user data folder, and the shared "Hidden" folder to
// the user's application-data folder, once per update (the install stamps tell).
#include "platform/StringTypes.h"

#include <functional>

// The date-time in "install_stamp" of the folder (8 bytes, a little-endian double);
// 0 when the file is missing or shorter.
double ReadInstallStamp(const WideString &folder);

struct UpdateLogFolders
{
    WideString common;      // holds "Update.log"
    WideString hidden;      // the shared "Hidden" folder, with the newer stamp
    WideString publicData;  // the shared "Public" folder
    WideString userAppData; // the user's application-data folder
    WideString userData;    // the user data folder
};

// One section of "Update.log": its date-time and the paths it lists ("!" at the end:
// copy only when missing; the last two characters are not part of the path).
struct TUpdateLogEntry
{
    WideString path;
    bool onlyWhenMissing = false;
};
struct TUpdateLogSection
{
    double dateTime = 0;
    std::vector<TUpdateLogEntry> files;
};
// Lines before the first valid header are skipped; so is a header that is not "*" and
// 16 hexadecimal digits.
std::vector<TUpdateLogSection> ParseUpdateLog(std::string_view text);

// True when an update was processed. Paths outside the "Public" folder are skipped.
bool ProcessUpdateLog(const UpdateLogFolders &folders,
                      const std::function<void()> &registerFileTypes);
