#pragma once
// The places the system gives the program: its own file, the prefix it was installed
// under, and the user's folders from the XDG base and user directories. All UTF-8,
// without a trailing slash, empty when the system gives none.
#include "platform/StringTypes.h"

namespace platform {

// The running program file (from /proc/self/exe).
AnsiString ExecutablePath();
// The install prefix of the build: program folders under it belong to an installation.
AnsiString InstallPrefix();

AnsiString DocumentsFolder();
AnsiString PicturesFolder();
AnsiString UserConfigFolder(); // $XDG_CONFIG_HOME
AnsiString UserDataFolder();   // $XDG_DATA_HOME
AnsiString UserCacheFolder();  // $XDG_CACHE_HOME
AnsiString SystemTempFolder(); // $TMPDIR or /tmp
// $XDG_STATE_HOME, or ~/.local/state when it is unset or not absolute: kept across runs
// and boots, unlike the temporary folder.
AnsiString UserStateFolder();

} // namespace platform
