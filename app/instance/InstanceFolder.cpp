#include "app/instance/InstanceFolder.h"

#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

std::optional<AnsiString> OpenPrivateFolder(const AnsiString &path)
{
    if (path.empty())
        return std::nullopt;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0)
        return std::nullopt;
    return path;
}

std::optional<AnsiString> OpenInstanceFolder()
{
    // Qt checks the runtime folder's owner and mode, and makes a private one in the
    // temporary folder when the desktop gives none.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return std::nullopt;
    return OpenPrivateFolder(runtime.toStdString() + "/Quillmar");
}
