/*
 * Picks and creates the folder for safe copies, claims new names in it and lists the copies
 * present. Claiming and listing both go through GetSafeCopyFolder, so either creates a missing
 * folder.
 */
#include "foundation/SafeCopyFolder.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int32_t kMaxClaimTries = 100000;

} // namespace

WideString GetSafeCopyFolder()
{
    WideString folder;
    if (GetProgramLocation().portableMode)
        folder = GetProgramFolder(kUserAppDataFolder) + u"Temp/SafeCopies";
    else
        folder = platform::Utf8ToWide(platform::UserStateFolder()) + u"/Quillmar/SafeCopies";
    ForceFolders(folder);
    // Set on every call, so that a folder which already existed with wider rights is narrowed too.
    chmod(LocalPath(folder).c_str(), 0700);
    return IncludeTrailingBackslash(folder);
}

WideString ClaimSafeCopyName(platform::FileOwnerLock &lock)
{
    const WideString folder = GetSafeCopyFolder();
    for (int32_t n = 0; n < kMaxClaimTries; ++n) {
        WideString path =
            folder + u"~Qlm" + platform::Utf8ToWide(std::to_string(n)) + kSafeCopyExtension;
        if (lock.TakeNew(LocalPath(path)))
            return path;
        // Only a taken name leads on to the next number: with 0 and 1 present, 2 is claimed. Other
        // errors end the search.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

std::vector<WideString> ListSafeCopyFiles()
{
    std::vector<WideString> files;
    std::error_code error;
    for (const auto &entry :
         std::filesystem::directory_iterator(LocalPath(GetSafeCopyFolder()), error)) {
        const std::string name = entry.path().filename().string();
        std::error_code statError;
        // is_regular_file follows links, so a link to an ordinary file needs the separate test.
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(statError) ||
            entry.is_symlink(statError))
            continue;
        WideString path = platform::Utf8ToWide(entry.path().string());
        if (LowerFileExtension(path) == kSafeCopyExtension)
            files.push_back(std::move(path));
    }
    // Directory order is unspecified. This sorts as text, so ~Qlm10.qad comes before ~Qlm2.qad.
    std::sort(files.begin(), files.end());
    return files;
}
