#include "foundation/TempFiles.h"

#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/ProgramFolders.h"
#include "platform/PrivateRunFolder.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TempState
{
    WideString folder;
    bool ownRunFolder = false; // false while a stand-in folder is used
    int32_t counter = 0;       // shared by every name of the run, raised after every try
};

TempState &State()
{
    static TempState state;
    return state;
}

WideString ParentOfRunFolders()
{
    if (GetProgramLocation().portableMode)
        return GetProgramFolder(kUserAppDataFolder) + u"Temp";
    return platform::Utf8ToWide(platform::SystemTempFolder());
}

WideString MakeRunFolder(const WideString &parent)
{
    if (parent.empty() || !ForceFolders(parent))
        return {};
    return platform::Utf8ToWide(platform::CreatePrivateRunFolder(LocalPath(parent)));
}

// lstat does not follow links, so a link whose target is missing still counts as taken.
bool Exists(const WideString &path)
{
    struct stat st;
    return lstat(LocalPath(path).c_str(), &st) == 0;
}

WideString FirstFreeName(std::u16string_view prefix, const WideString &suffix)
{
    WideString folder = GetTempFolder();
    for (;;) {
        std::string number = std::to_string(State().counter++);
        WideString path = folder + WideString(prefix) + platform::Utf8ToWide(number) + suffix;
        if (!Exists(path))
            return path;
    }
}

} // namespace

WideString GetTempFolder()
{
    TempState &state = State();
    if (!state.folder.empty())
        return state.folder;
    WideString documents = platform::Utf8ToWide(platform::DocumentsFolder());
    state.folder = MakeRunFolder(ParentOfRunFolders());
    // When the usual parent fails, a run folder inside the documents folder is tried before the
    // documents folder itself is used.
    if (state.folder.empty())
        state.folder = MakeRunFolder(documents);
    state.ownRunFolder = !state.folder.empty();
    if (!state.ownRunFolder)
        state.folder = IncludeTrailingBackslash(documents);
    return state.folder;
}

WideString MakeTempFileName(const WideString &suffix)
{
    return FirstFreeName(u"~Qlm", suffix);
}

WideString MakeTempFileNamePlain(const WideString &suffix)
{
    return FirstFreeName(u"Qlm", suffix);
}

WideString MakeTempFileNameOfKind(int32_t kind)
{
    static constexpr const char16_t *kSuffixes[] = {u".tmp", u".qad", u".rtf", u".bmp"};
    return MakeTempFileName(kind >= 0 && kind < 4 ? kSuffixes[kind] : kSuffixes[0]);
}

WideString CreateUniqueTempFolder()
{
    WideString folder = GetTempFolder();
    for (int32_t n = 0;; ++n) {
        WideString path = folder + u"~Qlm" + platform::Utf8ToWide(std::to_string(n));
        if (Exists(path))
            continue;
        mkdir(LocalPath(path).c_str(), 0700);
        return path + kPathDelimiter;
    }
}

bool TempFileNameUsable(const WideString &name)
{
    AnsiString path = LocalPath(GetTempFolder() + name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL makes this fail if a file has appeared meanwhile, so the unlink removes only a
        // file created here.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            unlink(path.c_str());
    }
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void CleanTempFolder()
{
    TempState &state = State();
    if (!state.ownRunFolder)
        return;
    DeleteFolderTree(state.folder, false);
    std::error_code error;
    // Without its trailing separator the run folder's path yields its parent, where the folders of
    // earlier runs are looked for. This must be worked out before state.folder is cleared.
    AnsiString parent = LocalPath(ExtractFilePath(ExcludeTrailingBackslash(state.folder)));
    // With the error code, a parent that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto &entry : std::filesystem::directory_iterator(parent, error))
        if (platform::IsAbandonedRunFolder(entry.path().string()))
            DeleteFolderTree(IncludeTrailingBackslash(platform::Utf8ToWide(entry.path().string())),
                             false);
    // A later GetTempFolder call then starts over and makes a new folder.
    state.folder.clear();
    state.ownRunFolder = false;
}
