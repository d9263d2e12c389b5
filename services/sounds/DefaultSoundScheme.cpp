/*
 * Installs the default sound scheme through the caller's callbacks: check, optional question,
 * download, then the manager's settings and a reload. Settings change only after a successful
 * fetch.
 */
#include "services/sounds/DefaultSoundScheme.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "platform/Unicode.h"
#include "services/sounds/TSoundManager.h"

namespace {

constexpr char kQuestion[] = "Would you like to download and install the \"Standard\" sound "
                             "scheme with sounds of multiple typewriters?";
constexpr char kProgressText[] = "Downloading sound scheme ...";

} // namespace

bool DownloadDefaultSoundScheme(TSoundManager &manager, bool force,
                                const DefaultSchemeDownload &how)
{
    const WideString fileName = platform::Utf8ToWide(kDefaultSchemeFile);
    const WideString target = GetUserDataPath(fileName);
    // Short-circuit order matters: an empty server or an existing file returns before any
    // question, and force skips both the file test and ask.
    if (how.server.empty() || (!force && (FileExists(target) || !how.ask(kQuestion))))
        return false;
    if (how.startProgress)
        how.startProgress(kProgressText);
    ForceFolders(ExtractFilePath(target));
    const bool fetched = how.download(how.server + kDefaultSchemeServerPath, target);
    // Ends the progress display before the result is tested, so a failed download closes it too.
    if (how.endProgress)
        how.endProgress();
    if (!fetched)
        return false;
    manager.Settings().SchemeFile = fileName;
    manager.Settings().DisabledEvents.clear();
    manager.LoadScheme();
    if (how.removeNotification)
        how.removeNotification();
    return true;
}
