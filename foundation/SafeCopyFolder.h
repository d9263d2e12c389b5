#pragma once
// Where safe copies live: one persistent private folder (mode 0700), "SafeCopies" in the
// user's state folder, or under the program's "Temp" folder in portable mode. Not the
// run's temporary folder, which is removed when its run ends and cleared by the system at
// boot, so that a copy outlives the crash or power failure it exists for.
#include "platform/FileOwnerLock.h"
#include "platform/StringTypes.h"

#include <vector>

inline constexpr char16_t kSafeCopyExtension[] = u".qad";

// The folder with a trailing separator, made on demand.
WideString GetSafeCopyFolder();
// Claims the first free "~Qlm<n>.qad" of the folder: created empty and locked by the
// given lock, so that no other run takes the same name. Empty when it cannot be made.
WideString ClaimSafeCopyName(platform::FileOwnerLock &lock);
// The ordinary files of the folder with the safe-copy extension; links, hidden files and
// folders are left out.
std::vector<WideString> ListSafeCopyFiles();
