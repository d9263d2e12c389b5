/*
 * Wraps QStandardPaths, /proc and the environment into plain UTF-8 paths; nothing is cached or
 * created, so each call asks the system again.
 */
#include "platform/SystemFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

AnsiString Writable(QStandardPaths::StandardLocation location)
{
    // cleanPath takes off a trailing slash and leaves an empty location empty.
    return QDir::cleanPath(QStandardPaths::writableLocation(location)).toStdString();
}

} // namespace

AnsiString ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path without an error. A result that fills the
    // buffer may therefore be incomplete and is given up as empty.
    return n > 0 && n < static_cast<ssize_t>(sizeof buffer) ? AnsiString(buffer, n) : AnsiString();
}

AnsiString InstallPrefix()
{
    return QM_INSTALL_PREFIX;
}

AnsiString DocumentsFolder()
{
    return Writable(QStandardPaths::DocumentsLocation);
}
AnsiString PicturesFolder()
{
    return Writable(QStandardPaths::PicturesLocation);
}
AnsiString UserConfigFolder()
{
    return Writable(QStandardPaths::GenericConfigLocation);
}
AnsiString UserDataFolder()
{
    return Writable(QStandardPaths::GenericDataLocation);
}
AnsiString UserCacheFolder()
{
    return Writable(QStandardPaths::GenericCacheLocation);
}
AnsiString SystemTempFolder()
{
    return Writable(QStandardPaths::TempLocation);
}

AnsiString UserStateFolder()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    // The first character decides: an empty or relative value falls through to the folder under
    // the home directory.
    if (state && state[0] == '/')
        return QDir::cleanPath(QString::fromUtf8(state)).toStdString();
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/state")).toStdString();
}

} // namespace platform
