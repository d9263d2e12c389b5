#include "platform/PrivateRunFolder.h"

#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

int OpenFolder(const AnsiString &path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::string_view LastName(std::string_view path)
{
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

AnsiString CreatePrivateRunFolder(const AnsiString &parent)
{
    AnsiString pattern = parent;
    if (pattern.empty() || pattern.back() != '/')
        pattern += '/';
    pattern += kRunFolderPrefix;
    pattern += "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) // mkdtemp makes the folder with mode 0700
        return {};
    AnsiString folder(name.data());
    // The descriptor stays open for the life of the process: its lock marks the folder in use.
    int fd = OpenFolder(folder);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0)
            ::close(fd);
        rmdir(folder.c_str());
        return {};
    }
    return folder + '/';
}

bool IsAbandonedRunFolder(const AnsiString &path)
{
    if (!LastName(path).starts_with(kRunFolderPrefix))
        return false;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    int fd = OpenFolder(path);
    if (fd < 0)
        return false;
    // A lock taken through another descriptor conflicts even inside this process.
    bool unlocked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

} // namespace platform
